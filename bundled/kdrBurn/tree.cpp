/*
 * Keeps a tree of folders and files in memory, each folder holding its children in order in
 * m_items and their names in m_names. AddFolder, AddFile and AddCopies all end in Add, which
 * checks name, depth and duplicates before it links a child in. The other operations find a child
 * by its index. The set holds views of the strings inside the items, so both containers must
 * change together, and a view has to go before its string does.
 */
#include "kdrBurn/tree.h"

#include "common/boundary.h"
#include "platform/com_types.h"

#include <algorithm>

namespace
{
/// The SDK tells a folder's children apart by this many characters of their names.
constexpr size_t kLongestName = MAX_PATH - 1;

// A name of 259 characters passes and one of 260 fails. Separators and the dot names are refused
// because they would lead to another folder instead of naming a child.
void RequireValidName(std::wstring_view name)
{
    const auto isSeparator = [](wchar_t letter) { return letter == L'\\' || letter == L'/'; };
    if (name.empty() || name == L"." || name == L".." || std::ranges::any_of(name, isSeparator))
        ThrowWin32(ERROR_INVALID_NAME);
    if (name.size() > kLongestName)
        ThrowWin32(ERROR_FILENAME_EXCED_RANGE);
}

/// A path that means the same file when the current folder has changed.
std::wstring LastingPath(std::wstring_view path)
{
    const bool literal = path.starts_with(LR"(\\?\)"); // which Windows would alter if it were asked
    return literal ? std::wstring(path) : AbsolutePath(std::wstring(path));
}

// The record borrows the item's strings, so its pointers hold only until the item is renamed or
// removed. Without a source, as for folders, the source fields stay zero.
NodeItemRecord RecordOf(const Item& item)
{
    NodeItemRecord record{};
    record.kind = item.folder ? kNodeFolder : kNodeFile;
    record.name = item.entry.name.c_str();
    if (item.source)
    {
        record.fileText = item.source->path.c_str();
        record.folderText = item.sourceFolder.c_str();
        record.encrypted = item.source->encrypted;
    }
    return record;
}
} // namespace

Item& CFolder::Add(formats::Node entry, std::shared_ptr<const Source> source)
{
    RequireValidName(entry.name);
    // A folder at the greatest depth still takes files, but no folders.
    if (entry.folder && m_nDepth == formats::kMaxDepth)
        ThrowWin32(ERROR_CANNOT_MAKE);

    auto item = std::make_unique<Item>();
    if (entry.folder)
        item->folder = std::make_unique<CFolder>(m_nDepth + 1);
    if (source)
        item->sourceFolder.assign(source->path, 0, source->path.size() - LeafName(source->path).size());
    item->entry = std::move(entry);
    item->source = std::move(source);

    // The view must be of the item's own string, which stays in place on the heap, so this comes
    // after the move. A duplicate throws before the folder has changed.
    const auto [name, isNew] = m_names.insert(item->entry.name);
    if (!isNew)
        ThrowWin32(ERROR_ALREADY_EXISTS);
    // If push_back throws, the item dies with this call, so its name has to leave the set as well.
    ScopeExit forget([this, name = name] { m_names.erase(name); });
    m_items.push_back(std::move(item));
    forget.Dismiss();
    return *m_items.back();
}

Item& CFolder::AddSource(std::wstring_view path, const wchar_t* name, bool encrypted)
{
    std::wstring fullPath = LastingPath(path);
    formats::Node entry = Describe(fullPath);
    if (entry.folder)
        ThrowWin32(ERROR_FILE_NOT_FOUND);
    // The name is taken before fullPath is moved into the source.
    entry.name = name ? name : LeafName(fullPath);
    auto source = std::make_shared<Source>(std::move(fullPath), entry.size, encrypted);
    return Add(std::move(entry), std::move(source));
}

// Copies share the sources but are items of their own. Add checks the depth anew for the new
// place, so a copy may throw half-way and leave behind what it has added.
void CFolder::AddCopies(const CFolder& other)
{
    for (const auto& item : other.m_items)
        if (const Item& copy = Add(item->entry, item->source); copy.folder)
            copy.folder->AddCopies(*item->folder);
}

HRESULT CFolder::GetCount(int* count)
{
    *count = m_items.size();
    return S_OK;
}

HRESULT CFolder::GetItemInfo(int child, NodeItemInfo* info)
{
    NodeItemRecord record;
    RETURN_IF_FAILED(GetItemRecord(child, &record));
    *info = record;
    return S_OK;
}

HRESULT CFolder::GetItemRecord(int child, NodeItemRecord* record)
{
    const Item* const item = Find(child);
    if (!item)
        return E_INVALIDARG;
    *record = RecordOf(*item);
    return S_OK;
}

// The item goes on owning the folder, so the pointer ends with the item.
HRESULT CFolder::GetChildNode(int child, FolderNode** node)
{
    const Item* const item = Find(child);
    if (!item || !item->folder)
        return E_INVALIDARG;
    *node = item->folder.get();
    return S_OK;
}

HRESULT CFolder::RemoveItem(int child)
{
    const Item* const item = Find(child);
    if (!item)
        return E_INVALIDARG;
    // The name goes first, because the set's view points into the item that the next line
    // destroys.
    m_names.erase(item->entry.name);
    m_items.erase(m_items.begin() + child);
    return S_OK;
}

HRESULT CFolder::AddFolder(int, const wchar_t* name, int, NodeItemRecord* record, FolderNode** node)
{
    return ResultOf([&] {
        formats::Node entry;
        entry.name = TextOf(name);
        entry.folder = true;
        entry.modified = Now();
        const Item& item = Add(std::move(entry));
        *record = RecordOf(item);
        *node = item.folder.get();
    });
}

HRESULT CFolder::AddFile(int, const wchar_t* source, const wchar_t* name, int, NodeItemRecord* record)
{
    // The record is input as well as output: its encrypted flag is read before the answer
    // overwrites it.
    return ResultOf([&] { *record = RecordOf(AddSource(TextOf(source), name, record->encrypted)); });
}

HRESULT CFolder::RenameItem(int child, const wchar_t* name, int)
{
    Item* const item = Find(child);
    if (!item)
        return E_INVALIDARG;
    return ResultOf([&] {
        std::wstring newName(TextOf(name));
        RequireValidName(newName);
        // The item's own name is in the set, so without this check an unchanged name would fail as
        // a duplicate.
        if (newName == item->entry.name)
            return;
        if (m_names.contains(newName))
            ThrowWin32(ERROR_ALREADY_EXISTS);
        // Reusing the set's node leaves nothing that could fail half-way.
        auto key = m_names.extract(item->entry.name);
        // The string changes only while its key is out of the set, since a key inside must keep
        // its hash. The key then views the item's new string.
        key.value() = item->entry.name = std::move(newName);
        m_names.insert(std::move(key));
    });
}
