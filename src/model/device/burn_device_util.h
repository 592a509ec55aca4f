#pragma once

#include "engines/callbacks.h"
#include "model/audio/audio_convert_mgr.h"
#include "model/audio/audio_player.h"
#include "model/device/device_events.h"
#include "model/device/monitor_dlg.h"
#include "wrappers/singleton.h"

#include <dbt.h>

#include <optional>

/// The device service: starts the engines, and answers for drives, discs and audio previews. A `drive` is the
/// character code of a drive letter, an `index` the device manager's own number. An engine's true is passed on as 1.
class CBurnDeviceUtil final : public CProxy_IBurnDeviceUtilEvents,
                              public TWrapped<IBurnDeviceUtil>,
                              public TSingleton<CBurnDeviceUtil>
{
public:
    static constexpr wchar_t kClassName[] = L"BurnDeviceUtilClass";

    /// Throws when the engines cannot be started.
    CBurnDeviceUtil();

    // burn_device_util.cpp
    STDMETHODIMP InitDevice(BSTR moduleName) override;
    STDMETHODIMP ReleaseDevice() override;
    STDMETHODIMP get_AudioConvertMgr(IAudioConvertMgr** manager) override;
    void NotifyDeviceChange(WPARAM event, const DEV_BROADCAST_HDR* header);

    // drive_control.cpp
    STDMETHODIMP get_TotalDevice(int* count) override;
    STDMETHODIMP GetDeviceNum(DWORD type, int* count) override;
    STDMETHODIMP GetDeviceIndex(int drive, int* index) override;
    STDMETHODIMP GetDriveLetter(int index, int* drive) override;
    STDMETHODIMP GetDeviceName(int index, BSTR* name) override;
    STDMETHODIMP GetDeviceCapability(int index, DWORD* capability, DWORD* extended) override;
    STDMETHODIMP IsBurnDriveBusy(int drive, VARIANT_BOOL* busy) override;
    STDMETHODIMP WaitForReady(int drive, int seconds, VARIANT_BOOL untilTimeOut, VARIANT_BOOL* ready) override;
    STDMETHODIMP LockBurnDrive(int drive, VARIANT_BOOL reserve) override;
    STDMETHODIMP LockDriveDoor(int drive, VARIANT_BOOL lock) override;
    STDMETHODIMP Eject(int drive, VARIANT_BOOL open) override;
    STDMETHODIMP AutoEject(int drive) override;

    // disc_queries.cpp
    STDMETHODIMP GetDiscInfo(int index, long* flags, long*) override;
    STDMETHODIMP GetDiscInfoEx(int index, long* flags, long*) override;
    STDMETHODIMP GetDiscType(int index, DWORD* type) override;
    STDMETHODIMP GetDiscTypeEx(int index, DWORD* type) override;
    STDMETHODIMP GetDiscContentType(int index, ORVAN_MEDIA_CONTENT* content) override;
    STDMETHODIMP GetImageContentType(BSTR, ORVAN_MEDIA_CONTENT*) override { return E_FAIL; } // no engine tells
    STDMETHODIMP GetDiscSpaceInfo(int index, DWORD* total, DWORD* free, DWORD* available, DWORD* blockSize) override;
    STDMETHODIMP GetDiscToImageCapacity(int drive, DWORD convert, DWORD* imageType) override;
    STDMETHODIMP CheckDvdVideoFolderFromHDD(BSTR folder, VARIANT_BOOL noCopyBdmv, VARIANT_BOOL* valid) override;
    STDMETHODIMP EraseDisc(int drive, ORVAN_ERASE_MODE mode, VARIANT_BOOL createThread) override;
    STDMETHODIMP FormatDisc(int drive, int fileSystem, ORVAN_FORMAT_MODE mode, VARIANT_BOOL createThread) override;
    STDMETHODIMP CloseLastSession(int drive, VARIANT_BOOL eject, VARIANT_BOOL closeDisc, DWORD notify,
                                  VARIANT_BOOL createThread) override;
    STDMETHODIMP CertifyDisc(int drive) override;

    // drive_speeds.cpp
    STDMETHODIMP GetDriveReadSpeedNum(int drive, long* count) override;
    STDMETHODIMP GetDriveWriteSpeedNum(int drive, long* count) override;
    STDMETHODIMP GetDriveReadMaxSpeed(int drive, DWORD* speed) override;
    STDMETHODIMP GetDriveWriteMaxSpeed(int drive, DWORD* speed) override;
    STDMETHODIMP GetDriveReadSpeedInfo(int drive, int entry, BSTR* label, DWORD* speed) override;
    STDMETHODIMP GetDriveWriteSpeedInfo(int drive, int entry, BSTR* label, DWORD* speed) override;

    // audio_preview.cpp
    STDMETHODIMP PlayAudioFile(BSTR path) override;
    STDMETHODIMP PlayAudioData(IMediaDataFile* file) override;
    STDMETHODIMP PlayAudioTrack(IAudioTrack* track) override;
    STDMETHODIMP PauseAudio() override;
    STDMETHODIMP StopAudio() override;
    STDMETHODIMP IsPauseAudio(VARIANT_BOOL* paused) override { return Return(paused, m_player->Paused()); }
    STDMETHODIMP IsPlayAudio(VARIANT_BOOL* playing) override { return Return(playing, m_player->Playing()); }
    STDMETHODIMP GetFileDuration(BSTR path, DWORD* seconds) override;
    STDMETHODIMP GetDuration(IMediaBase* media, DWORD* seconds) override;
    void OnAudioPlayEnd(HWND render);

    // autoplay.cpp
    STDMETHODIMP EnableOSAutoPlay(VARIANT_BOOL enable) override;

private:
    /// The message channel of the whole process, and the callback of disc operations and conversions. It plans no
    /// steps. A question that no sink answers gets KDNANSWER_YES.
    class CKDRCallBack final : public IKDRCallBackEx
    {
    public:
        explicit CKDRCallBack(CProxy_IBurnDeviceUtilEvents& events) : m_events(events) {}

        void __stdcall Progress(int major, int detail, BOOL* abort) noexcept override;
        HRESULT __stdcall SetTotalStep(int total) noexcept override
        {
            return m_events.Fire_OnProgressSetTotalStep(total);
        }
        void __stdcall FeedbackMsg(int message, int type, int* answer) noexcept override;
        void __stdcall FeedbackSMsg(const wchar_t* text, int type, int* answer) noexcept override;

        int __stdcall GetTotalStep() noexcept override { return 0; }
        int __stdcall InitSteps(DWORD, int, int, BOOL) noexcept override { return 0; }
        int __stdcall Function(int) noexcept override { return 0; }
        void __stdcall Reserved1(int) noexcept override {}
        void __stdcall Reserved2(int) noexcept override {}

    private:
        CProxy_IBurnDeviceUtilEvents& m_events;
    };

    void InitEngines();
    void OnDelete() noexcept override;

    CKDRCallBack m_callback{*this};
    Owned<CAudioConvertMgr> m_convertMgr = MakeOwned<CAudioConvertMgr>(m_callback);
    std::optional<CMonitorDlg> m_monitor{std::in_place, *this};
    std::optional<CAudioPlayer> m_player{std::in_place, m_monitor->Handle()};
    wchar_t m_cdSpeedFormat[MAX_PATH] = {};
    wchar_t m_dvdSpeedFormat[MAX_PATH] = {};
    std::atomic<bool> m_bDeviceInitialized = false;
};
