// Comparing a project with the disc in its drive. Files are named by their paths on the disc, from a leading backslash.
#include "drive/disc_reader.h"
#include "drive/drive.h"
#include "kdrBurn/project.h"
#include "kdrBurn/secured.h"
#include "platform/text.h"

#include <unordered_map>

namespace
{
// Adds the node itself if it is a file, or else the files below it at any depth. An empty folder
// therefore leaves no trace in the list.
void List(SyncFileList& list, const std::wstring& path, const formats::Node& node)
{
    if (!node.folder)
        StoreCut(list.files.emplace_back().path, path);
    for (const formats::Node& child : node.children)
        List(list, path + L'\\' + child.name, child);
}

// Reads the source in step with the pieces that come from the disc. The sizes must already be
// equal, as IsUnchanged sees to, because bytes of a longer source would go unnoticed. After the
// first difference the source is no longer read, though the disc still is.
bool HaveSameBytes(const Source& source, const Disc& disc, const formats::Node& file)
{
    CSourceReader reader(source);
    std::vector<BYTE> bytes;
    bool same = true;
    formats::ReadContent(CDiscReader(disc), file, [&](formats::ByteView piece) {
        bytes.resize(piece.size());
        same = same && reader.Read(bytes) == piece.size() && memcmp(bytes.data(), piece.data(), piece.size()) == 0;
    });
    return same;
}

bool IsUnchanged(const formats::Node& file, const Disc& disc, const formats::Node& onDisc)
{
    if (file.size != onDisc.size)
        return false;
    // An encrypted file is never the same twice.
    if (const Source* const source = SourceOf(file))
        return !source->encrypted && HaveSameBytes(*source, disc, onDisc);
    // Without a source the file is one of the base disc's, so equal places mean equal content and
    // nothing has to be read.
    return std::ranges::equal(file.extents, onDisc.extents, {}, &formats::Extent::offset, &formats::Extent::offset);
}

void Compare(SyncDiscInfo& info, const std::wstring& folder, const formats::Node& wanted, const Disc& disc,
             const formats::Node& present)
{
    // The keys are views of the names in `present`, which must stay unchanged while the map is in
    // use. Whatever is left in it after the loop over `wanted` has no counterpart in the project.
    std::unordered_map<std::wstring_view, const formats::Node*> unmatched;
    for (const formats::Node& child : present.children)
        unmatched[child.name] = &child;

    for (const formats::Node& child : wanted.children)
    {
        const std::wstring path = folder + L'\\' + child.name;
        const auto found = unmatched.find(child.name);
        // A file and a folder of the same name do not match. The new one is listed as added, and
        // the old one stays in the map and is listed as removed.
        if (found == unmatched.end() || found->second->folder != child.folder)
        {
            List(info.add, path, child);
            continue;
        }
        if (child.folder)
            Compare(info, path, child, disc, *found->second);
        else if (!IsUnchanged(child, disc, *found->second))
            List(info.replace, path, child);
        unmatched.erase(found);
    }

    // Walks the children and not the map, which keeps the removals in the order of the disc.
    for (const formats::Node& child : present.children)
        if (unmatched.contains(child.name))
            List(info.remove, folder + L'\\' + child.name, child);
}
} // namespace

HRESULT kdrSyncDisc(KdrProject* project, SyncDiscInfo* info, int)
{
    return ResultOf([&] {
        const Compilation compilation = CompileToMeasure(*project);
        const BaseDisc base = project->base.value_or(BaseDisc());
        const Disc disc = CDrive::Get(project->drive != 0 ? project->drive : base.drive).LoadedDisc();
        // A blank disc is let through even when the project needs its base.
        if (compilation.needsBase && !disc.IsBlank() && !base.Is(disc))
            ThrowWin32(ERROR_WRONG_DISK);

        // A disc without a volume counts as an empty root, so all files of the project are listed
        // as added.
        formats::Node present = VolumeOn(disc).value_or(formats::Volume()).root;
        // The project does not show these entries, so they would otherwise be reported as removed.
        if (project->IsSecured())
            TakeOpeningEntries(present);
        Compare(*info, L"", compilation.volume.root, disc, present);
        info->addCount = info->add.files.size();
        info->replaceCount = info->replace.files.size();
        info->removeCount = info->remove.files.size();
    });
}
