// The speeds of a drive, and their labels.
#include "engines/KDDEVMGR.h"
#include "engines/kdrComm.h"
#include "model/device/burn_device_util.h"

namespace
{
// Kilobytes per second at single speed.
constexpr DWORD kCdRate = 150;
constexpr DWORD kCdAudioRate = 176;
constexpr DWORD kDvdRate = 1385;
constexpr DWORD kBlueLaserRate = 4155;

/// What the speed queries last learnt of a drive.
struct SpeedCacheRecord
{
    bool IsBlueLaser() const { return lDiscInfo & (DSCINF_BD | DSCINF_HDDVD); }

    DWORD dwTick; // of the last call for nDrive
    int nDrive;
    long lDiscInfo; // the disc's flags
    bool bDvdClass; // a DVD, BD or HD DVD
    int nCount;     // write speeds; the read cache has none
};

/// Spares a client that walks a list of speeds a disc query for each entry. It holds the drive asked for last, until
/// three seconds after the last call.
class CSpeedCache
{
public:
    /// `list` is where the write cache takes its count from.
    HRESULT Get(int drive, SpeedCacheRecord& record, IKdsWriteSpeedList* const* list = nullptr)
    {
        const std::lock_guard lock(m_lock);
        const DWORD now = GetTickCount();
        if (drive != m_record.nDrive || now - m_record.dwTick > kLifetime)
        {
            if (list && !*list)
                return E_FAIL;
            long lDiscInfo = 0;
            int nCount = 0;
            RETURN_IF_FAILED(kdsGetDiscInfo(kdsGetDeviceIndex(drive), &lDiscInfo));
            if (list)
                RETURN_IF_FAILED((*list)->GetCount(&nCount));
            m_record.lDiscInfo = lDiscInfo;
            m_record.bDvdClass = lDiscInfo & (DSCINF_DVD | DSCINF_BD | DSCINF_HDDVD);
            m_record.nCount = nCount;
        }
        m_record.dwTick = now;
        m_record.nDrive = drive;
        record = m_record;
        return S_OK;
    }

private:
    static constexpr DWORD kLifetime = 3000; // milliseconds

    CLock m_lock;
    SpeedCacheRecord m_record = {};
};

constinit CSpeedCache g_ReadSpeedCache, g_WriteSpeedCache;
} // namespace

STDMETHODIMP CBurnDeviceUtil::GetDriveReadSpeedNum(int drive, long* count)
{
    return count ? kdcGetTotalReadSpeed(drive, count) : E_POINTER;
}

STDMETHODIMP CBurnDeviceUtil::GetDriveWriteSpeedNum(int drive, long* count)
{
    return count ? kdcGetTotalWriteSpeed(drive, count) : E_POINTER;
}

STDMETHODIMP CBurnDeviceUtil::GetDriveReadMaxSpeed(int drive, DWORD* speed)
{
    return speed ? kdcGetMaxReadSpeed(drive, speed, 0) : E_POINTER;
}

STDMETHODIMP CBurnDeviceUtil::GetDriveWriteMaxSpeed(int drive, DWORD* speed)
{
    return speed ? kdcGetMaxWriteSpeed(drive, speed, 0) : E_POINTER;
}

STDMETHODIMP CBurnDeviceUtil::GetDriveReadSpeedInfo(int drive, int entry, BSTR* label, DWORD* speed)
{
    if (drive == 0 || !label || !speed)
        return E_INVALIDARG;
    SpeedCacheRecord disc;
    RETURN_IF_FAILED(g_ReadSpeedCache.Get(drive, disc));
    DWORD unused = 0, figure = 0, divisor = 0;
    RETURN_IF_FAILED(kdcGetReadSpeed(drive, entry, &unused, &figure, &divisor));
    if (divisor == 0)
        return E_FAIL;

    const DWORD tenths = figure * 10 / divisor, whole = tenths / 10;
    ReturnText(label, disc.IsBlueLaser() ? Format(m_dvdSpeedFormat, whole, 0, whole * kBlueLaserRate)
                      : disc.bDvdClass   ? Format(m_dvdSpeedFormat, whole, tenths % 10, tenths * kDvdRate / 10)
                                         : Format(m_cdSpeedFormat, figure / divisor, figure / kCdAudioRate * kCdRate));
    return Return(speed, figure);
}

STDMETHODIMP CBurnDeviceUtil::GetDriveWriteSpeedInfo(int drive, int entry, BSTR* label, DWORD* speed)
{
    if (drive <= 0 || !label || !speed)
        return E_INVALIDARG;
    CComPtr<IUnknown> table;
    if (kdsIsDeviceBusy(drive) || FAILED(kdsGetWriteSpeedTable(drive, table.Put())) || !table)
        return E_FAIL;
    auto list = table.As<IKdsWriteSpeedList>();

    SpeedCacheRecord disc;
    RETURN_IF_FAILED(g_WriteSpeedCache.Get(drive, disc, list.Address()));
    if (entry < 0 || entry >= disc.nCount)
        return E_INVALIDARG;
    WriteSpeedItem item{};
    const HRESULT result = list ? list->GetItem(entry, &item) : E_FAIL;
    RETURN_IF_FAILED(result);
    if (item.wSpeed == kUnlabelledSpeed)
    {
        *speed = kUnlabelledSpeed;
        return result;
    }
    if (item.wDivisor == 0)
        return E_FAIL;

    const DWORD whole = item.wSpeed / item.wDivisor, rest = item.wSpeed % item.wDivisor;
    const DWORD rate = disc.IsBlueLaser() ? kBlueLaserRate : kDvdRate;
    ReturnText(label, disc.bDvdClass ? Format(m_dvdSpeedFormat, whole, rest, item.wSpeed * rate / item.wDivisor)
                                     : Format(m_cdSpeedFormat, whole, whole * kCdRate));
    return Return(speed, item.dwSpeed);
}
