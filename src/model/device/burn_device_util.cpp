// The life of the device service, and of the engines with it.
#include "model/device/burn_device_util.h"

#include "engines/KDDEVMGR.h"
#include "engines/QWCommonUtility.h"
#include "engines/debug_log.h"
#include "engines/kDiscDup.h"
#include "engines/kdrBurn.h"
#include "engines/kdrComm.h"

#include <bit>

namespace
{
constexpr int kStartAttempts = 3;
constexpr DWORD kPauseBetweenAttempts = 3000; // milliseconds

// The last argument of OnDeviceChangeNotify.
constexpr int kMediumChanged = 0;
constexpr int kDriveChanged = 1;

std::wstring HostProgramName()
{
    const std::wstring name = ProgramFileName();
    return name.substr(0, name.rfind(L'.'));
}
} // namespace

CBurnDeviceUtil::CBurnDeviceUtil()
{
    gfnMsgAgentSetChannel(&m_callback);
    ScopeExit withdraw([] { gfnMsgAgentSetChannel(nullptr); });
    InitEngines();
    withdraw.Dismiss();
}

void CBurnDeviceUtil::InitEngines()
{
    VideoStartup startup;
    if (!kVideoInit2(&startup))
        throw CNotSupportedException();

    for (int attempt = 1; FAILED(InitDevice(nullptr)); ++attempt)
    {
        if (attempt == kStartAttempts)
            throw CNotSupportedException();
        Sleep(kPauseBetweenAttempts);
    }

    kdcInit();
    kdrInit(0);
    kddInit();
    kdaInit(0);

    std::string language, region;
    UINT primaryId = 0, subId = 0;
    CqwGlobalAPI::qwGetMUILanguage(language, region, primaryId, subId, nullptr);

    kdcGetSpeedFMT(m_cdSpeedFormat, std::size(m_cdSpeedFormat));
    kdcGetDVDSpeedFMT(m_dvdSpeedFormat, std::size(m_dvdSpeedFormat));
}

// At process exit. The other engines need no shutting down.
void CBurnDeviceUtil::OnDelete() noexcept
{
    m_player.reset();
    m_monitor.reset();
    Quietly([] { kVideoExit(); });
    m_convertMgr.reset();
    CEventSource::OnDelete();
}

// A failure of the device manager alone is not reported.
STDMETHODIMP CBurnDeviceUtil::InitDevice(BSTR moduleName)
{
    ReleaseDevice();
    const std::string name = ToAnsi(TextOf(moduleName).empty() ? HostProgramName() : moduleName);
    m_bDeviceInitialized = SUCCEEDED(kdsInitialize(name.c_str()));
    return kdrInitDevice();
}

STDMETHODIMP CBurnDeviceUtil::ReleaseDevice()
{
    if (m_bDeviceInitialized.exchange(false))
        kdsUninitialize();
    return S_OK;
}

STDMETHODIMP CBurnDeviceUtil::get_AudioConvertMgr(IAudioConvertMgr** manager)
{
    return ReturnInterface(manager, m_convertMgr.get());
}

void CBurnDeviceUtil::NotifyDeviceChange(WPARAM event, const DEV_BROADCAST_HDR* header)
{
    if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE)
        return;
    if (!header || header->dbch_devicetype != DBT_DEVTYP_VOLUME)
        return;
    const auto& volume = *reinterpret_cast<const DEV_BROADCAST_VOLUME*>(header);
    if (volume.dbcv_flags == DBTF_NET || volume.dbcv_unitmask == 0)
        return;

    const int message = event == DBT_DEVICEARRIVAL ? MESSAGEID_DeviceArrival : MESSAGEID_DeviceRemoveComplete;
    const int drive = 'A' + std::countr_zero(volume.dbcv_unitmask);
    const int source = volume.dbcv_flags == DBTF_MEDIA ? kMediumChanged : kDriveChanged;
    LogThread("CBurnDeviceUtil::NotifyDeviceChange", Format("devMsg:%d lData:%d nSource:%d", message, drive, source));
    Fire_OnDeviceChangeNotify(message, drive, source);
}
