#include "model/project/orvane_prj.h"

COrvanePrj::COrvanePrj(ORVAN_PROJECT_TYPE type, int drive)
    : CBurnPrj(type), CBootableInfo(m_context), CCDTextAlbumInfo(static_cast<CBurnPrj&>(*this))
{
    // Clients know every refusal, a drive without a disc included, as E_OUTOFMEMORY.
    if (m_context.IsAudioProject())
    {
        if (FAILED(kdaCreateProject(m_context.audio.Put(), ORVANPROJECT_TYPE_AUDIO, drive, 0)))
            throw CMemoryException();
        m_tracks = MakeOwned<CMediaTrackArray>(m_context);
    }
    if (m_context.IsDataProject())
    {
        const int engineType = type == ORVANPROJECT_TYPE_CD_EXTRA ? ORVANPROJECT_TYPE_CREATE_DATA : type;
        if (FAILED(kdrCreateProject(m_context.data.Put(), engineType, drive, 0, 0)) || FAILED(BuildTree()))
            throw CMemoryException();
    }
}

// The mirrors go first: they take their items out of the engines' projects.
void COrvanePrj::OnDelete() noexcept
{
    m_tree.reset();
    m_tracks.reset();
    SecureZeroMemory(m_password, sizeof m_password);
    CBurnPrj::OnDelete();
}

HRESULT COrvanePrj::BuildTree()
{
    FolderNode* root = kdrGetRootNode(Data());
    if (!root)
        return S_OK;
    m_tree = MakeOwned<CMediaDataTree>(m_context, root);
    return m_tree->Root().LoadChildren();
}

HRESULT COrvanePrj::BuildTracks()
{
    m_tracks = MakeOwned<CMediaTrackArray>(m_context);
    return m_tracks->LoadTracks();
}

STDMETHODIMP COrvanePrj::get_MediaDataTree(IMediaDataTree** tree)
{
    return m_context.IsDataProject() ? ReturnInterface(tree, m_tree.get()) : E_FAIL;
}

STDMETHODIMP COrvanePrj::get_MediaTrackArray(IMediaTrackArray** tracks)
{
    return m_context.IsAudioProject() ? ReturnInterface(tracks, m_tracks.get()) : E_FAIL;
}

// A CD-Extra project keeps its settings and its drive in both engines.

HRESULT COrvanePrj::GetSettings(BurnSettings& settings)
{
    settings = {};
    settings.size = sizeof settings;
    return OkOrFail((m_context.IsAudioProject() && kdaGetProjectSettings(Audio(), &settings)) ||
                    (m_context.IsDataProject() && kdrGetProjectSettings(Data(), &settings)));
}

HRESULT COrvanePrj::SetSettings(BurnSettings settings)
{
    settings.size = sizeof settings;
    const bool dataTook = m_context.IsDataProject() && kdrSetProjectSettings(Data(), &settings);
    const bool audioTook = m_context.IsAudioProject() && kdaSetProjectSettings(Audio(), &settings);
    return OkOrFail(dataTook || audioTook);
}

HRESULT COrvanePrj::GetDrive(int& drive)
{
    return m_context.IsDataProject() ? kdrGetDrive(Data(), &drive) : Return(&drive, m_nAudioDrive);
}

HRESULT COrvanePrj::SetDrive(int drive)
{
    const HRESULT result = m_context.IsDataProject() ? kdrSetDrive(Data(), drive) : E_FAIL;
    if (!m_context.IsAudioProject())
        return result;
    m_nAudioDrive = drive;
    return kdaSetDrive(Audio(), drive);
}

EnginePath* COrvanePrj::ImagePath() { return m_context.type == ORVANPROJECT_TYPE_CD_EXTRA ? nullptr : &m_imagePath; }
