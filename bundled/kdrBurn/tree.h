// A project's folders and files. What is not an operation of FolderNode fails by throwing a CException.
#pragma once

#include "common/source.h"
#include "engines/kdrBurn.h"

#include <deque>
#include <memory>
#include <unordered_set>

class CFolder;

/// A child of a folder. A file has a source, or else lies on the disc that the project started from.
struct Item
{
    formats::Node entry; // without children
    std::shared_ptr<const Source> source;
    std::wstring sourceFolder;
    std::unique_ptr<CFolder> folder;
};

/// Adding a child, and removing the first or the last, take the same time however many children there are.
class CFolder final : public FolderNode
{
public:
    explicit CFolder(int depth = 0) : m_nDepth(depth) {}

    /// Records point into the items, so an item never moves.
    const std::deque<std::unique_ptr<Item>>& Items() const { return m_items; }

    /// Appends a file, or a folder that is still empty. Fails with ERROR_INVALID_NAME and ERROR_ALREADY_EXISTS.
    Item& Add(formats::Node entry, std::shared_ptr<const Source> source = {});
    /// Appends a file of the computer; a null name stands for its own.
    Item& AddSource(std::wstring_view path, const wchar_t* name, bool encrypted);
    /// Appends all that another folder holds.
    void AddCopies(const CFolder& other);

    HRESULT __stdcall GetCount(int* count) override;
    HRESULT __stdcall GetItemInfo(int child, NodeItemInfo* info) override;
    HRESULT __stdcall RemoveItem(int child) override;
    HRESULT __stdcall GetChildNode(int child, FolderNode** node) override;
    HRESULT __stdcall AddFolder(int, const wchar_t* name, int, NodeItemRecord* record, FolderNode** node) override;
    HRESULT __stdcall AddFile(int, const wchar_t* source, const wchar_t* name, int, NodeItemRecord* record) override;
    HRESULT __stdcall GetItemRecord(int child, NodeItemRecord* record) override;
    HRESULT __stdcall RenameItem(int child, const wchar_t* name, int) override;

private:
    Item* Find(int child) const { return size_t(child) < m_items.size() ? m_items[child].get() : nullptr; }

    int m_nDepth;
    std::deque<std::unique_ptr<Item>> m_items;
    std::unordered_set<std::wstring_view> m_names;
};
