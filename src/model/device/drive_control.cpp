// Listing drives, and their trays and locks.
#include "engines/KDDEVMGR.h"
#include "model/device/burn_device_util.h"

STDMETHODIMP CBurnDeviceUtil::get_TotalDevice(int* count) { return Return(count, kdsGetDeviceCount()); }
STDMETHODIMP CBurnDeviceUtil::GetDeviceNum(DWORD type, int* count)
{
    return Return(count, kdsGetDeviceCountByType(type));
}
STDMETHODIMP CBurnDeviceUtil::GetDeviceIndex(int drive, int* index) { return Return(index, kdsGetDeviceIndex(drive)); }
STDMETHODIMP CBurnDeviceUtil::GetDriveLetter(int index, int* drive) { return Return(drive, kdsGetDriveLetter(index)); }
STDMETHODIMP CBurnDeviceUtil::Eject(int drive, VARIANT_BOOL open) { return kdsEject(drive, IsTrue(open)); }
STDMETHODIMP CBurnDeviceUtil::AutoEject(int drive) { return kdsAutoEject(drive); }

STDMETHODIMP CBurnDeviceUtil::GetDeviceName(int index, BSTR* name)
{
    char buffer[MAX_PATH] = {};
    const HRESULT result = kdsGetDeviceName(index, buffer, sizeof buffer);
    RETURN_IF_FAILED(result);
    RETURN_IF_FAILED(ReturnText(name, ToWide(FieldText(buffer))));
    return result;
}

// Either out-pointer may be null.
STDMETHODIMP CBurnDeviceUtil::GetDeviceCapability(int index, DWORD* capability, DWORD* extended)
{
    DWORD first = 0, dvdBits = 0, third = 0, bdBits = 0;
    RETURN_IF_FAILED(kdsGetDeviceInfo(index, &first, &dvdBits, &third, &bdBits));
    DWORD plain = 0, more = 0;
    const HRESULT result = kdsGetDriveCapability(index, &plain, &more);
    RETURN_IF_FAILED(result);

    if (dvdBits & kDeviceReadsDvd)
        more |= DRCAPEX_READ_DVD;
    if (bdBits & kDeviceReadsBd)
        more |= DRCAPEX_READ_BD;
    Return(capability, plain);
    Return(extended, more);
    return result;
}

STDMETHODIMP CBurnDeviceUtil::IsBurnDriveBusy(int drive, VARIANT_BOOL* busy)
{
    return Return(busy, kdsIsDeviceBusy(drive));
}

STDMETHODIMP CBurnDeviceUtil::WaitForReady(int drive, int seconds, VARIANT_BOOL untilTimeOut, VARIANT_BOOL* ready)
{
    return ready ? Return(ready, kdsWaitForReady(drive, seconds, IsTrue(untilTimeOut))) : E_POINTER;
}

// The one flag for which any value but 0 is true.
STDMETHODIMP CBurnDeviceUtil::LockBurnDrive(int drive, VARIANT_BOOL reserve)
{
    return kdsLockDevice(drive, reserve ? kReserveBurner : kReleaseBurner);
}

STDMETHODIMP CBurnDeviceUtil::LockDriveDoor(int drive, VARIANT_BOOL lock)
{
    return OkOrFail(kdsLockBurner(drive, IsTrue(lock)));
}
