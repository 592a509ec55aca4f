#include "model/data/media_data_tree.h"

CMediaDataTree::CMediaDataTree(const ProjectContext& project, FolderNode* rootNode)
    : m_root(MakeOwned<CMediaDataFolder>(&project, nullptr))
{
    m_root->SetNode(rootNode);
}

void CMediaDataTree::OnDelete() noexcept
{
    m_current.reset();
    m_root.reset();
}

STDMETHODIMP CMediaDataTree::get_CurrentFolder(IMediaDataFolder** folder)
{
    return ReturnInterface(folder, m_current && !m_current->IsDeleted() ? m_current.get() : nullptr);
}

STDMETHODIMP CMediaDataTree::set_CurrentFolder(IMediaDataFolder* folder)
{
    CMediaDataFolder* chosen = ImplCast<CMediaDataFolder>(folder);
    if (folder && !chosen)
        return E_FAIL;
    m_current = PinOf(chosen);
    return S_OK;
}
