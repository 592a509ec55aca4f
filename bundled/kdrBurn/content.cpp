// Filling a project's tree.
#include "kdrBurn/project.h"
#include "kdrBurn/secured.h"
#include "platform/com_types.h"
#include "platform/text.h"

namespace
{
/// Every FolderNode that the SDK holds came from this engine.
CFolder& FolderOf(FolderNode* node) { return *static_cast<CFolder*>(node); }

/// Takes what was appended to a folder out again when the work fails.
template <class Work>
HRESULT AllOrNothing(CFolder& folder, Work&& work) noexcept
{
    // What lies beyond this count afterwards came from the work. If a folder of 5 items has grown
    // to 7 when the work fails, items 6 and 5 are removed, from the back, and the first five stay.
    const size_t count = folder.Items().size();
    const HRESULT result = ResultOf(work);
    while (FAILED(result) && folder.Items().size() > count)
        folder.RemoveItem(folder.Items().size() - 1);
    return result;
}

// Adds the folder itself and then, recursively, what is in it. It cleans up nothing on failure:
// the whole subtree hangs from one item of the topmost parent, which AllOrNothing removes.
void AddWholeFolder(CFolder& parent, const std::wstring& path)
{
    formats::Node entry = Describe(path);
    if (!entry.folder)
        ThrowWin32(ERROR_DIRECTORY);
    entry.name = LeafName(path);
    // The folder is added before its content, because the children need the CFolder that Add makes
    // for it.
    CFolder& folder = *parent.Add(std::move(entry)).folder;

    ForEachInFolder(path, [&](const std::wstring& child, bool isFolder) {
        if (isFolder)
            AddWholeFolder(folder, child);
        else
            folder.AddSource(child, nullptr, false);
    });
}
} // namespace

FolderNode* kdrGetRootNode(KdrProject* project) { return &project->root; }

int kdrGetChildCount(KdrProject*, FolderNode* folder) { return FolderOf(folder).Items().size(); }

HRESULT kdrRemoveChild(KdrProject*, FolderNode* folder, int child) { return folder->RemoveItem(child); }

HRESULT kdrInsertDataFile(KdrProject* project, const wchar_t* source, const wchar_t* name, FolderNode* folder)
{
    return ResultOf([&] {
        const std::wstring_view path = TextOf(source);
        std::wstring discName(name ? name : LeafName(path));
        const bool encrypted = InsertsEncrypted(*project);
        // An empty name stays empty, since the suffix alone would pass for a name.
        if (encrypted && !discName.empty())
            discName += kEncryptedSuffix;
        FolderOf(folder).AddSource(path, discName.c_str(), encrypted);
    });
}

HRESULT kdrAddFolder(KdrProject*, const wchar_t* source, FolderNode* folder)
{
    return AllOrNothing(FolderOf(folder), [&] { AddWholeFolder(FolderOf(folder), std::wstring(TextOf(source))); });
}

HRESULT kdrAddFileList(KdrProject* project, IkdrFileListW* files, int, const char*, int, int)
{
    // Entries that are not files are skipped without an error, but a file that AddSource refuses
    // takes the whole list out again.
    return AllOrNothing(project->root, [&] {
        for (int position = 0; position < files->GetCount(); ++position)
            if (const std::wstring path(TextOf(files->GetAt(position))); IsFile(path))
                project->root.AddSource(path, nullptr, false);
    });
}
