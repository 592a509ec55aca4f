// Data projects in project files. A file names its sources; it holds neither their bytes nor a password.
#include "kdrBurn/project.h"
#include "platform/text.h"

namespace
{
// Depth first, each folder led by its number of items, since nothing marks its end. ReadFolder
// takes the same fields in the same order, so the two must change together.
void WriteFolder(CProjectWriter& writer, const CFolder& folder)
{
    writer.Number<uint32_t>(folder.Items().size());
    for (const auto& item : folder.Items())
    {
        WriteEntry(writer, item->entry);
        if (item->folder)
        {
            WriteFolder(writer, *item->folder);
            continue;
        }
        // An item without a source gets an empty path and a false flag, and the empty path is what
        // tells ReadFolder to create no source.
        writer.Text(item->source ? std::wstring_view(item->source->path) : L"");
        writer.Number(item->source && item->source->encrypted);
    }
}

// The type comes first because Read needs it to construct the project, and with that to know which
// of the optional parts follow.
void Write(CProjectWriter& writer, const KdrProject& project)
{
    writer.Number(project.type);
    writer.Number(project.drive);
    writer.Number(project.discType);
    writer.Number(project.discSize);
    writer.Number(project.fileSystems);
    writer.Text(project.title);
    writer.Settings(project.settings);
    // Tells only whether there is a password to ask for. One that was reset by loading also
    // differs from the empty one, so saving a loaded project again keeps the mark.
    if (project.IsSecured())
        writer.Number(project.password != Secret());
    if (project.base)
    {
        writer.Number(project.base->drive);
        writer.Number(project.base->usedBlocks);
        writer.Number(project.base->fingerprint);
        writer.Number(project.baseBootImage.has_value());
        if (project.baseBootImage)
            WriteEntry(writer, *project.baseBootImage);
    }
    WriteFolder(writer, project.root);
}

/// Loading adds a file anew, with its present size and date. One that is missing stays, and fails the burn.
void Refresh(formats::Node& entry, const std::wstring& path)
{
    // The file is described before anything is assigned, so a failure there leaves the saved
    // values whole.
    Quietly([&] {
        const formats::Node now = Describe(path);
        entry.size = now.size;
        entry.modified = now.modified;
        entry.hidden = now.hidden;
    });
}

void ReadFolder(CProjectReader& reader, CFolder& folder, const BaseDisc& base)
{
    for (auto count = reader.Number<uint32_t>(); count > 0; --count)
    {
        formats::Node entry = ReadEntry(reader, base);
        if (entry.folder)
        {
            ReadFolder(reader, *folder.Add(std::move(entry)).folder, base);
            continue;
        }
        std::wstring path = reader.Text();
        const bool encrypted = reader.Number<bool>();
        // Content comes either from a source or from extents on the base disc, never from both,
        // and only an empty file may have neither. With no path, no extents and a size of 5000 the
        // test is true == false, and the file is rejected.
        reader.Require(entry.extents.empty() == (!path.empty() || entry.size == 0));
        std::shared_ptr<const Source> source;
        if (!path.empty())
        {
            // Must come before the source is made, which takes over both the refreshed size and
            // the path.
            Refresh(entry, path);
            source = std::make_shared<Source>(std::move(path), entry.size, encrypted);
        }
        folder.Add(std::move(entry), std::move(source));
    }
}

// Goes through the public setters, so that a file can bring in no value that a client could not
// set.
std::unique_ptr<KdrProject> Read(CProjectReader& reader)
{
    auto project = std::make_unique<KdrProject>(reader.Number<int>());
    reader.Require(SUCCEEDED(kdrSetDrive(project.get(), reader.Number<int>())));
    // Read into a variable first, because the order in which two arguments of one call are
    // evaluated is not fixed, and type and size could be swapped.
    const int discType = reader.Number<int>();
    reader.Require(kdrSetDiscType(project.get(), discType, reader.Number<int>()));
    reader.Require(kdrSetFileSystem(project.get(), reader.Number<DWORD>()));
    reader.Require(kdrSetVolumeTitleW(project.get(), reader.Text().c_str()));
    project->settings = reader.Settings();
    if (project->IsSecured() && reader.Number<bool>())
        project->password.reset(); // or it would be burned under the empty one
    if (project->base)
    {
        project->base->drive = reader.Number<int>();
        project->base->usedBlocks = reader.Number<DWORD>();
        project->base->fingerprint = reader.Number<uint64_t>();
        // A base boot image without extents is rejected.
        if (reader.Number<bool>())
            reader.Require(!project->baseBootImage.emplace(ReadEntry(reader, *project->base)).extents.empty());
    }
    ReadFolder(reader, project->root, project->base.value_or(BaseDisc()));
    reader.End();
    return project;
}
} // namespace

HRESULT kdrSaveProject(KdrProject* project, const char* path)
{
    return ResultOf([&] {
        CProjectWriter writer;
        Write(writer, *project);
        writer.Save(ToWide(path), ProjectFileKind::Data);
    });
}

HRESULT kdrLoadProject(KdrProject** project, const char* path, int)
{
    return ResultOf([&] {
        // Assigned only once the whole file has been read, so a failure leaves the caller's
        // pointer untouched and frees the half-read project. Afterwards the caller owns it.
        CProjectReader reader(ToWide(path), ProjectFileKind::Data);
        *project = Read(reader).release();
    });
}
