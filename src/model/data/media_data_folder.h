#pragma once

#include "model/data/media_data.h"
#include "model/enumerable_vector.h"

class CMediaDataArray final : public CEnumerableVector<CMediaData, IMediaData>, public TWrapped<IMediaDataArray>
{
public:
    static constexpr wchar_t kClassName[] = L"MediaDataArrayClass";

    enum class Kind
    {
        Children,  // of a folder, in the engine's order
        Comparison // of a project with its disc
    };

    explicit CMediaDataArray(Kind listKind) : kind(listKind) {}

    STDMETHODIMP ChangeMediaDataOrder(int, int) override { return S_OK; } // without effect

    const Kind kind;
};

/// Every change is made in the engine first, and in the mirror only when the engine has made it.
class CMediaDataFolder final : public CMediaData, public TWrapped<IMediaDataFolder2>, public TWrapped<IMediaDataFolder>
{
public:
    static constexpr wchar_t kClassName[] = L"MediaDataFolderClass";

    CMediaDataFolder(const ProjectContext* project, CMediaDataFolder* parent) : CMediaData(project, parent) {}

    STDMETHODIMP CreateFile(BSTR path, IMediaDataFile** file) override { return CreateFile(path, nullptr, file); }
    STDMETHODIMP CreateFile(BSTR path, BSTR desiredName, IMediaDataFile** file) override;
    STDMETHODIMP CreateFolder(BSTR name, IMediaDataFolder** folder) override;
    STDMETHODIMP DeleteData(IMediaData** item) override;
    STDMETHODIMP RemoveAll() override;
    STDMETHODIMP get_Datas(IMediaDataArray** items) override { return ReturnInterface(items, m_children.get()); }
    STDMETHODIMP get_ParentFolder(IMediaDataFolder** parent) override { return ReturnInterface(parent, Parent()); }

    CMediaDataFolder* AsFolder() override { return this; }
    const CMediaDataArray& Children() const { return *m_children; }
    void SetNode(FolderNode* node) { m_pNode = node; }

    /// Mirrors everything that the engine holds below this folder.
    HRESULT LoadChildren();
    HRESULT RenameChild(CMediaData& child, const wchar_t* name);

private:
    void OnDelete() noexcept override;

    /// The child's index in the engine; negative when it has none.
    int FindChildByName(CMediaData& child) const;

    HRESULT DeleteChildren();
    HRESULT DeleteWithContent(CMediaData& child);
    HRESULT RemoveChild(CMediaData& child);
    void MarkModified() const;

    FolderNode* m_pNode = nullptr; // the engine's
    Owned<CMediaDataArray> m_children = MakeOwned<CMediaDataArray>(CMediaDataArray::Kind::Children);
};
