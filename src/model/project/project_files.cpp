// Project files, which the engines write and read.
#include "engines/kdrAudioData.h"
#include "model/project/orvane_prj.h"

STDMETHODIMP COrvanePrj::Save(BSTR fileName)
{
    const bool hasData = m_context.IsDataProject(), hasAudio = m_context.IsAudioProject();
    if (!hasData && !hasAudio)
        return E_FAIL;
    RETURN_IF_FAILED(m_context.CheckIdle()); // a running burn adds entries of its own

    const std::string path = ToAnsi(TextOf(fileName));
    const HRESULT result = !hasAudio  ? kdrSaveProject(Data(), path.c_str())
                           : !hasData ? kdaSaveProject(Audio(), path.c_str())
                                      : kdadSaveProject(Audio(), Data(), path.c_str());
    if (hasAudio)
        kdaProjectSetModified(Audio(), FALSE);
    if (hasData)
        kdrProjectSetModified(Data(), FALSE);
    return result;
}

STDMETHODIMP COrvanePrj::Load(BSTR fileName)
{
    if (m_context.type != ORVANPROJECT_TYPE_NULL)
        return E_FAIL;
    RETURN_IF_FAILED(m_context.CheckIdle());

    const HRESULT result = LoadEngineProjects(ToAnsi(TextOf(fileName)).c_str());
    if (m_context.type == ORVANPROJECT_TYPE_NULL)
    {
        m_context.data.Reset();
        m_context.audio.Reset();
        return result;
    }
    m_passwordSource = PasswordSource::File;

    ScopeExit dropMirrors([this] {
        m_tree.reset();
        m_tracks.reset();
    });
    if (Data())
        RETURN_IF_FAILED(BuildTree());
    if (Audio())
        RETURN_IF_FAILED(BuildTracks());
    dropMirrors.Dismiss();
    return S_OK;
}

// Each engine in turn, until one knows the file and gives the project its type.
HRESULT COrvanePrj::LoadEngineProjects(const char* path)
{
    if (SUCCEEDED(kdrLoadProject(m_context.data.Put(), path, 0)) && Data())
        return Return(&m_context.type, ORVAN_PROJECT_TYPE(kdrGetProjectType(Data())));
    m_context.data.Reset();

    if (SUCCEEDED(kdaLoadProject(m_context.audio.Put(), path, 0)) && Audio())
        return Return(&m_context.type, ORVAN_PROJECT_TYPE(kdaGetProjectType(Audio())));

    const HRESULT result = kdadLoadProject(m_context.audio.Put(), m_context.data.Put(), path, 0);
    if (SUCCEEDED(result) && Audio() && Data())
        m_context.type = ORVANPROJECT_TYPE_CD_EXTRA;
    return result;
}
