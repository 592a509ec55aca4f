// The exports that tell of drives and their discs.
#include "engines/KDDEVMGR.h"

#include "KDDEVMGR/device_manager.h"
#include "common/boundary.h"
#include "platform/text.h"

namespace
{
constexpr DWORD kEveryDrive = DRCAP_WRITE_ISO_2048 | DRCAP_TEST_WRITE | DRCAP_BUFFER_UNDERRUN_FREE |
                              DRCAP_CAN_LEAVE_DISC_OPEN | DRCAP_READ_DISC | DRCAP_SUPPORT_MULTI_SESSION;

/// A drive writes the one medium that it is fed.
DWORD Capability(const Medium& medium)
{
    const DWORD capability = medium.IsErasable() ? kEveryDrive | DRCAP_ERASE_DISC : kEveryDrive;
    if (medium.family == DSCTYPE_CD)
        return capability | DRCAP_WRITE_CDXA_2352 | (medium.IsErasable() ? DRCAP_WRITE_CDRW : DRCAP_WRITE_CDR);
    if (medium.family == DSCTYPE_BD)
        return capability | DRCAP_EXTENDED_CAPABILITIES;
    const DWORD writeOnce = medium.flags & DSCINF_DVDPLUSR ? DRCAP_WRITE_DVDPLUSR : DRCAP_WRITE_DVDR;
    return capability | DRCAP_SUPPORT_DVD_WRITE | (medium.IsErasable() ? DWORD{DRCAP_WRITE_DVDPLUSRW} : writeOnce);
}

DWORD ExtendedCapability(const Medium& medium)
{
    if (medium.family != DSCTYPE_BD)
        return 0;
    return medium.IsErasable() ? DRCAPEX_WRITE_BDRE : DRCAPEX_WRITE_BDR_SEQ;
}

const Medium& MediumOf(const CDrive& drive) { return *drive.BlankDisc().medium; }

/// The third figure is the one in which the two space queries differ.
HRESULT GetSpace(int index, DWORD* total, DWORD* free, DWORD* third, DWORD* blockSize, DWORD (*figure)(const Disc&))
{
    if (!total || !free || !third || !blockSize)
        return E_POINTER;
    return ResultOf([&] {
        const Disc disc = g_devices.ByIndex(index).LoadedDisc();
        *total = disc.capacity;
        *free = disc.FreeBlocks();
        *third = figure(disc);
        *blockSize = disc.BlockSize();
    });
}
} // namespace

int kdsGetDeviceCount()
{
    return ValueOr(0, [] { return g_devices.Drives().size(); });
}

/// The type is a set of ORVAN_DRIVE_CAPABILITY bits, of which a drive needs one; 0 counts all drives.
int kdsGetDeviceCountByType(DWORD type)
{
    return ValueOr(0, [&] {
        return std::ranges::count_if(g_devices.Drives(),
                                     [&](const CDrive& drive) { return !type || type & Capability(MediumOf(drive)); });
    });
}

int kdsGetDeviceIndex(int letter)
{
    return ValueOr(-1, [&] { return g_devices.IndexOf(letter); });
}

int kdsGetDriveLetter(int index)
{
    return ValueOr(0, [&] { return g_devices.ByIndex(index).Letter(); });
}

HRESULT kdsGetDeviceName(int index, char* name, int size)
{
    return ResultOf([&] {
        const CDrive drive = g_devices.ByIndex(index);
        const std::string text = Format("File-backed %s drive (%c:)", MediumOf(drive).name.data(), drive.Letter());
        if (std::ssize(text) >= size)
            ThrowWin32(ERROR_INSUFFICIENT_BUFFER);
        strcpy(&Required(name), text.c_str());
    });
}

HRESULT kdsGetDeviceInfo(int index, DWORD* first, DWORD* dvdBits, DWORD* third, DWORD* bdBits)
{
    return ResultOf([&] {
        const ORVAN_DISC_TYPE family = MediumOf(g_devices.ByIndex(index)).family;
        Required(first) = Required(third) = 0;
        Required(dvdBits) = family != DSCTYPE_CD ? kDeviceReadsDvd : 0;
        Required(bdBits) = family == DSCTYPE_BD ? kDeviceReadsBd : 0;
    });
}

HRESULT kdsGetDriveCapability(int index, DWORD* capability, DWORD* extended)
{
    return ResultOf([&] {
        const Medium& medium = MediumOf(g_devices.ByIndex(index));
        Required(capability) = Capability(medium);
        Required(extended) = ExtendedCapability(medium);
    });
}

BOOL kdsIsDeviceBusy(int letter)
{
    return ValueOr(FALSE, [&] { return g_devices.ByLetter(letter).IsBusy(); });
}

HRESULT kdsGetDiscInfo(int index, long* flags)
{
    return ResultOf([&] {
        const CDrive drive = g_devices.ByIndex(index);
        Required(flags) = drive.IsTrayOpen() ? 0 : drive.LoadedDisc().Flags();
    });
}

HRESULT kdsGetDiscInfoEx2(int index, long* flags) { return kdsGetDiscInfo(index, flags); }

long kdsGetDiscFlags(int index)
{
    return ValueOr(0L, [&] { return g_devices.ByIndex(index).LoadedDisc().Flags(); });
}

/// Available is what a burn can use: on an erasable disc, all of it.
HRESULT kdsGetDiscSpaceInfo1(int index, DWORD* total, DWORD* free, DWORD* available, DWORD* blockSize)
{
    return GetSpace(index, total, free, available, blockSize,
                    [](const Disc& disc) { return disc.medium->IsErasable() ? disc.capacity : disc.FreeBlocks(); });
}

BOOL kdsGetDiscSpace(int index, DWORD* total, DWORD* free, DWORD* blocks, DWORD* blockSize)
{
    return SUCCEEDED(GetSpace(index, total, free, blocks, blockSize, [](const Disc& disc) { return disc.usedBlocks; }));
}

/// These drives write whole sessions only.
int kdsIsUDFPacketWriting(int, DWORD* revision)
{
    if (revision)
        *revision = 0;
    return S_FALSE;
}
