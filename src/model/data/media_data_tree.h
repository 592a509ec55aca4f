#pragma once

#include "model/data/media_data_folder.h"

/// The root folder of a data project, and a mark that clients may put on any folder.
class CMediaDataTree final : public TWrapped<IMediaDataTree>
{
public:
    static constexpr wchar_t kClassName[] = L"MediaDataTreeClass";

    CMediaDataTree(const ProjectContext& project, FolderNode* rootNode);

    STDMETHODIMP get_RootFolder(IMediaDataFolder** root) override { return ReturnInterface(root, m_root.get()); }
    STDMETHODIMP get_CurrentFolder(IMediaDataFolder** folder) override;
    STDMETHODIMP set_CurrentFolder(IMediaDataFolder* folder) override;

    CMediaDataFolder& Root() const { return *m_root; }

private:
    void OnDelete() noexcept override;

    Owned<CMediaDataFolder> m_root;
    Pinned<CMediaDataFolder> m_current; // counts as none once it is deleted
};
