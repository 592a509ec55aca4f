// The exports that open and close the manager and work a drive.
#include "engines/KDDEVMGR.h"

#include "KDDEVMGR/device_manager.h"
#include "KDDEVMGR/media_notice.h"
#include "common/boundary.h"
#include "common/file.h"
#include "drive/disc_store.h"

namespace
{
void RequireFreeDoor(const CDrive& drive)
{
    if (drive.IsBusy())
        ThrowWin32(ERROR_BUSY);
    if (drive.IsClaimed(CDrive::Claim::DoorLock))
        ThrowWin32(ERROR_DRIVE_LOCKED);
}
} // namespace

HRESULT kdsInitialize(const char*)
{
    return ResultOf([] { g_devices.Open(); });
}

HRESULT kdsUninitialize()
{
    return ResultOf([] { g_devices.Close(); });
}

HRESULT kdsLockDevice(int letter, int reserveOrRelease)
{
    return ResultOf([&] {
        const CDrive drive = g_devices.ByLetter(letter);
        reserveOrRelease == kReserveBurner ? g_devices.Reserve(drive) : g_devices.Release(drive);
    });
}

BOOL kdsLockBurner(int letter, BOOL lock)
{
    return SUCCEEDED(ResultOf([&] {
        const CDrive drive = g_devices.ByLetter(letter);
        lock ? g_devices.LockDoor(drive) : g_devices.UnlockDoor(drive);
    }));
}

HRESULT kdsEject(int letter, BOOL open)
{
    return ResultOf([&] {
        const CDrive drive = g_devices.ByLetter(letter);
        const CDriveLock lock(drive);
        if (drive.IsTrayOpen() == bool(open))
            return;
        if (open)
            RequireFreeDoor(drive);
        drive.SetTrayOpen(open);
        SendMediaNotice(drive.Letter(), open ? DBT_DEVICEREMOVECOMPLETE : DBT_DEVICEARRIVAL);
    });
}

HRESULT kdsAutoEject(int letter)
{
    return ResultOf([&] {
        const CDrive drive = g_devices.ByLetter(letter);
        const CDiscStore store(drive);
        if (drive.IsTrayOpen())
            ThrowWin32(ERROR_NOT_READY);
        RequireFreeDoor(drive);
        store.PutAway();
        SendMediaNotice(drive.Letter(), DBT_DEVICEREMOVECOMPLETE);
        SendMediaNotice(drive.Letter(), DBT_DEVICEARRIVAL);
    });
}

bool kdsWaitForReady(int letter, int seconds, BOOL untilTimeOut)
{
    constexpr DWORD kPause = 50;
    return ValueOr(false, [&] {
        const CDrive drive = g_devices.ByLetter(letter);
        for (const ULONGLONG end = GetTickCount64() + std::max(seconds, 0) * 1000ULL;; Sleep(kPause))
        {
            const bool empty = drive.IsTrayOpen();
            if (!empty && !drive.IsBusy())
                return true;
            // A job ends by itself, but an open tray needs someone to close it: that is waited for only on request.
            if ((empty && !untilTimeOut) || GetTickCount64() >= end)
                return false;
        }
    });
}

/// A file has no defects to map out, so a disc is sound when all of it can be read.
HRESULT kdsCertifyDisc(int letter, int)
{
    return ResultOf([&] {
        const CDrive drive = g_devices.ByLetter(letter);
        const auto job = drive.Take(CDrive::Claim::Job);
        const Disc disc = drive.LoadedDisc();
        if (disc.IsBlank())
            return;
        CFile image(disc.imagePath);
        for (std::vector<BYTE> piece(kTransferSize); image.Read(piece) != 0;)
            continue;
    });
}
