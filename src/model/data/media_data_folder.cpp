#include "model/data/media_data_folder.h"

#include "model/project/project_context.h"

#include <queue>

namespace
{
/// Names are compared as far as a path goes.
std::wstring_view BuildName(const NodeItemInfo& item) { return TextOf(item.name).substr(0, MAX_PATH - 1); }
} // namespace

void CMediaDataFolder::OnDelete() noexcept
{
    Quietly([this] { DeleteChildren(); });
    m_children.reset();
}

void CMediaDataFolder::MarkModified() const { kdrProjectSetModified(GetProjectHandle()->data.Get(), TRUE); }

HRESULT CMediaDataFolder::LoadChildren()
{
    for (std::queue<CMediaDataFolder*> pending({this}); !pending.empty(); pending.pop())
    {
        CMediaDataFolder* folder = pending.front();
        int count = 0;
        RETURN_IF_FAILED(folder->m_pNode->GetCount(&count));
        for (int index = 0; index < count; ++index)
        {
            NodeItemRecord record{};
            RETURN_IF_FAILED(folder->m_pNode->GetItemRecord(index, &record));
            Owned<CMediaData> child;
            if (record.kind == kNodeFile)
            {
                child = MakeOwned<CMediaDataFile>(GetProjectHandle(), folder);
            }
            else
            {
                child = MakeOwned<CMediaDataFolder>(GetProjectHandle(), folder);
                RETURN_IF_FAILED(folder->m_pNode->GetChildNode(index, &child->AsFolder()->m_pNode));
                pending.push(child->AsFolder());
            }
            child->Record() = record;
            folder->m_children->Append(std::move(child));
        }
    }
    return S_OK;
}

int CMediaDataFolder::FindChildByName(CMediaData& child) const
{
    const auto hasName = [&](int index) {
        NodeItemInfo info{};
        return SUCCEEDED(m_pNode->GetItemInfo(index, &info)) && BuildName(info) == BuildName(child.Record());
    };

    // The engine keeps the mirror's order, so there is rarely a need to search.
    int index = m_children->IndexOf(&child);
    if (index < 0 || hasName(index))
        return index;
    if (FAILED(m_pNode->GetCount(&index)))
        return -1;
    while (--index >= 0 && !hasName(index))
    {
    }
    return index;
}

HRESULT CMediaDataFolder::RenameChild(CMediaData& child, const wchar_t* name)
{
    RETURN_IF_FAILED(GetProjectHandle()->CheckIdle());
    const int index = FindChildByName(child);
    if (index < 0)
        return E_FAIL;
    RETURN_IF_FAILED(m_pNode->RenameItem(index, TextOf(name).data(), 0));
    child.Record() = {}; // its texts went with the old name
    return m_pNode->GetItemRecord(index, &child.Record());
}

STDMETHODIMP CMediaDataFolder::CreateFile(BSTR path, BSTR desiredName, IMediaDataFile** file)
{
    if (!file)
        return E_POINTER;
    RETURN_IF_FAILED(GetProjectHandle()->CheckIdle());
    auto item = MakeOwned<CMediaDataFile>(GetProjectHandle(), this);

    const auto mode = SetAddEncryptMode(GetProjectHandle()->IsSecured());
    int index = 0;
    if (FAILED(m_pNode->GetCount(&index)) ||
        FAILED(kdrInsertDataFile(GetProjectHandle()->data.Get(), TextOf(path).data(), desiredName, m_pNode)))
        return E_FAIL;
    ScopeExit takeBack([&] { m_pNode->RemoveItem(index); });
    if (FAILED(m_pNode->GetItemInfo(index, &item->Record())))
        return E_FAIL;
    CMediaDataFile* added = m_children->Append(std::move(item));
    takeBack.Dismiss();

    MarkModified();
    return ReturnInterface(file, added);
}

STDMETHODIMP CMediaDataFolder::CreateFolder(BSTR name, IMediaDataFolder** folder)
{
    if (!folder)
        return E_POINTER;
    RETURN_IF_FAILED(GetProjectHandle()->CheckIdle());

    CMediaDataFolder* added = m_children->Append(MakeOwned<CMediaDataFolder>(GetProjectHandle(), this));
    const HRESULT result = m_pNode->AddFolder(0, TextOf(name).data(), 0, &added->Record(), &added->m_pNode);
    if (FAILED(result))
    {
        m_children->Take(added);
        return result;
    }
    MarkModified();
    ReturnInterface(folder, added);
    return result;
}

STDMETHODIMP CMediaDataFolder::DeleteData(IMediaData** item)
{
    if (!item)
        return E_POINTER;
    RETURN_IF_FAILED(GetProjectHandle()->CheckIdle());
    const auto child = PinOf(ImplCast<CMediaData>(*item));
    if (!child || child->Parent() != this)
        return E_FAIL;
    const HRESULT result = DeleteWithContent(*child);
    if (SUCCEEDED(result))
        Consume(item);
    return result;
}

STDMETHODIMP CMediaDataFolder::RemoveAll()
{
    RETURN_IF_FAILED(GetProjectHandle()->CheckIdle());
    return DeleteChildren();
}

// Tries every child, and answers the first failure.
HRESULT CMediaDataFolder::DeleteChildren()
{
    HRESULT outcome = S_OK;
    for (int index = m_children->Count() - 1; index >= 0; --index)
        if (const HRESULT result = DeleteWithContent(*m_children->ItemAt(index)); FAILED(result) && outcome == S_OK)
            outcome = result;
    return outcome;
}

// Innermost first, and without recursion: a tree may be as deep as a client likes.
HRESULT CMediaDataFolder::DeleteWithContent(CMediaData& child)
{
    HRESULT result = S_OK;
    for (CMediaData* item = &child; item != this;)
    {
        const CMediaDataFolder* folder = item->AsFolder();
        if (const int count = folder ? folder->m_children->Count() : 0)
        {
            item = folder->m_children->ItemAt(count - 1).get();
            continue;
        }
        CMediaDataFolder* parent = item->Parent();
        RETURN_IF_FAILED(result = parent->RemoveChild(*item));
        item = parent;
    }
    MarkModified();
    return result;
}

HRESULT CMediaDataFolder::RemoveChild(CMediaData& child)
{
    const int index = FindChildByName(child);
    const HRESULT result = index < 0 ? E_FAIL : m_pNode->RemoveItem(index);
    if (SUCCEEDED(result))
        m_children->Take(&child);
    return result;
}
