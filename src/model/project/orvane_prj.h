#pragma once

#include "model/audio/media_track_array.h"
#include "model/data/media_data_tree.h"
#include "model/project/album_cd_text.h"
#include "model/project/boot_settings.h"
#include "model/project/burn_prj.h"
#include "model/project/dvd_video_info.h"

/// Where the password of a project's engine project comes from. Project files hold none.
enum class PasswordSource
{
    Client, // set_Password, or the empty one of a new project
    File,   // a loaded project has the engine's, which is none where the file had one
    Nobody, // one that nobody knows, in place of the engine's, which a conversion could not carry over
};

/// A data, audio or CD-Extra project. Its content lies in the engines' projects; the tree and the track list mirror
/// it. A member that needs a part which the project's type lacks answers E_FAIL.
class COrvanePrj final : public CBurnPrj,
                         public CBootableInfo,
                         public TWrapped<ISecuredInfo>,
                         public CDVDVideoInfo,
                         public CCDTextAlbumInfo,
                         public TWrapped<IOrvanePrj>
{
public:
    static constexpr wchar_t kClassName[] = L"OrvanePrjClass";

    /// Throws a CMemoryException when an engine refuses.
    COrvanePrj(ORVAN_PROJECT_TYPE type, int drive);

    // orvane_prj.cpp
    STDMETHODIMP get_MediaDataTree(IMediaDataTree** tree) override;
    STDMETHODIMP get_MediaTrackArray(IMediaTrackArray** tracks) override;
    HRESULT GetSettings(BurnSettings& settings) override;
    HRESULT SetSettings(BurnSettings settings) override;
    HRESULT GetDrive(int& drive) override;
    HRESULT SetDrive(int drive) override;
    EnginePath* ImagePath() override;

    // project_properties.cpp
    STDMETHODIMP get_EstimateRequireSize(ULONGLONG* bytes) override;
    STDMETHODIMP get_DiscTitle(BSTR* title) override;
    STDMETHODIMP set_DiscTitle(BSTR title) override;
    STDMETHODIMP get_DiscType(ORVAN_DISC_TYPE* type) override;
    STDMETHODIMP set_DiscType(ORVAN_DISC_TYPE type) override;
    STDMETHODIMP get_FileSystem(DWORD* fileSystem) override;
    STDMETHODIMP set_FileSystem(DWORD fileSystem) override;
    STDMETHODIMP get_SpanMethod(ORVAN_SPAN_METHOD* method) override;
    STDMETHODIMP set_SpanMethod(ORVAN_SPAN_METHOD method) override;
    STDMETHODIMP get_NeedSpanDisc(VARIANT_BOOL* need) override;
    STDMETHODIMP get_NeedDiscs(int* discs) override;

    // project_files.cpp
    STDMETHODIMP Load(BSTR fileName) override;
    STDMETHODIMP Save(BSTR fileName) override;

    // secured_conversion.cpp
    STDMETHODIMP set_Password(BSTR password) override;
    STDMETHODIMP Secured() override;
    STDMETHODIMP DisSecured() override;

    // sync_edit.cpp
    STDMETHODIMP GetSyncEditDiscInfo(int* addCount, int* replaceCount, int* removeCount, VARIANT_BOOL*, VARIANT_BOOL*,
                                     IMediaDataArray** add, IMediaDataArray** replace,
                                     IMediaDataArray** remove) override;
    STDMETHODIMP ReleaseSyncEditDiscInfo(IMediaDataArray** add, IMediaDataArray** replace,
                                         IMediaDataArray** remove) override;

    // burn_execution.cpp
    HRESULT DoBurn(VARIANT_BOOL createThread) override;
    HRESULT InitializeSteps(IKDRCallBackEx& callback) override;

    // Without effect.
    STDMETHODIMP ImportDiscContent(int) override { return S_OK; }
    STDMETHODIMP set_ProjectType(ORVAN_PROJECT_TYPE) override { return S_OK; }

private:
    void OnDelete() noexcept override;

    KdrProject* Data() const { return m_context.data.Get(); }
    KdaProject* Audio() const { return m_context.audio.Get(); }
    HRESULT CheckDataChange() const { return m_context.IsDataProject() ? m_context.CheckIdle() : E_FAIL; }

    HRESULT BuildTree();
    HRESULT BuildTracks();
    HRESULT LoadEngineProjects(const char* path);
    HRESULT Convert(ORVAN_PROJECT_TYPE from, ORVAN_PROJECT_TYPE to);

    HRESULT BurnCdExtra(VARIANT_BOOL createThread);
    HRESULT BurnAudioSession(VARIANT_BOOL createThread);
    HRESULT BurnDataProject(VARIANT_BOOL createThread);
    HRESULT BurnSpannedDiscs();

    Owned<CMediaTrackArray> m_tracks;
    Owned<CMediaDataTree> m_tree;
    EnginePath m_imagePath = {};
    wchar_t m_password[MAX_PATH] = {};
    PasswordSource m_passwordSource = PasswordSource::Client;
    ORVAN_SPAN_METHOD m_spanMethod = FAST_METHOD;
    int m_nAudioDrive = 0; // the audio engine does not tell its drive
};
