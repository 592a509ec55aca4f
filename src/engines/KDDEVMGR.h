// The device manager: drives, trays, locks and the discs in them.
#pragma once

#include "engines/engine_library.h"

#include <cstddef>
#include <unknwn.h>

/// Brackets a query on the object of kdsGetDeviceObject.
struct IKdsDeviceAccess : IUnknown
{
    virtual HRESULT __stdcall BeginAccess() = 0;
    virtual HRESULT __stdcall EndAccess() = 0;
};
__CRT_UUID_DECL(IKdsDeviceAccess, 0x6d1f0c52, 0x83a7, 0x4b1e, 0x9c, 0x41, 0x27, 0xe0, 0x5b, 0x6a, 0xd3, 0x18)

constexpr DWORD kProtectionAacs = 1 << 0;
constexpr DWORD kProtectionCprm = 1 << 25;

struct IKdsMediaProtection : IUnknown
{
    virtual HRESULT __stdcall GetProtectionFlags(DWORD* flags, int, int, int, int, int, int, int, int) = 0;
};
__CRT_UUID_DECL(IKdsMediaProtection, 0xb8429e07, 0x15cd, 0x4f63, 0xa2, 0x7b, 0x90, 0x3c, 0x4e, 0xf1, 0x68, 0xa5)

constexpr WORD kUnlabelledSpeed = 0xFFFF;

struct WriteSpeedItem
{
    DWORD engineHead;
    WORD wSpeed; // the multiple of single speed is wSpeed / wDivisor
    WORD wDivisor;
    DWORD dwSpeed; // what the client receives
    BYTE engineTail[20];
};
static_assert(sizeof(WriteSpeedItem) == 32 && offsetof(WriteSpeedItem, dwSpeed) == 8);

/// Answered by the object of kdsGetWriteSpeedTable.
struct IKdsWriteSpeedList : IUnknown
{
    virtual HRESULT __stdcall GetCount(int* count) = 0;
    virtual HRESULT __stdcall GetItem(int entry, WriteSpeedItem* item) = 0;
};
__CRT_UUID_DECL(IKdsWriteSpeedList, 0x2c97a5e4, 0x6b30, 0x48d9, 0x85, 0xfe, 0x1a, 0x72, 0xc8, 0x09, 0x3d, 0xb6)

/// In the second and the fourth word of kdsGetDeviceInfo.
constexpr DWORD kDeviceReadsDvd = 0x3F0;
constexpr DWORD kDeviceReadsBd = 0x1;

/// The second argument of kdsLockDevice.
constexpr int kReserveBurner = 0;
constexpr int kReleaseBurner = 1;

ENGINE_LIBRARY(KDDEVMGR);
#ifdef BUILDING_KDDEVMGR
#define KDS_API ENGINE_EXPORT
#else
#define KDS_API(...) ENGINE_IMPORT(KDDEVMGR, __VA_ARGS__)
#endif

KDS_API(HRESULT, kdsInitialize, (const char* clientName));
KDS_API(HRESULT, kdsUninitialize, ());

KDS_API(int, kdsGetDeviceCount, ());
KDS_API(int, kdsGetDeviceCountByType, (DWORD type));
/// -1 for a letter that names no drive.
KDS_API(int, kdsGetDeviceIndex, (int drive));
/// 0 for an index that names no drive.
KDS_API(int, kdsGetDriveLetter, (int index));
KDS_API(HRESULT, kdsGetDeviceName, (int index, char* name, int size));
KDS_API(HRESULT, kdsGetDeviceInfo, (int index, DWORD* first, DWORD* dvdBits, DWORD* third, DWORD* bdBits));
KDS_API(HRESULT, kdsGetDriveCapability, (int index, DWORD* capability, DWORD* extended));
KDS_API(HRESULT, kdsGetDeviceObject, (int drive, IUnknown** device));
KDS_API(HRESULT, kdsGetWriteSpeedTable, (int drive, IUnknown** table));

KDS_API(BOOL, kdsIsDeviceBusy, (int drive));
KDS_API(bool, kdsWaitForReady, (int drive, int seconds, BOOL untilTimeOut));
KDS_API(HRESULT, kdsLockDevice, (int drive, int reserveOrRelease));
/// Locks or unlocks the door. The SDK never unlocks a door that it locked for a job.
KDS_API(BOOL, kdsLockBurner, (int drive, BOOL lock));
KDS_API(HRESULT, kdsEject, (int drive, BOOL open));
KDS_API(HRESULT, kdsAutoEject, (int drive));

/// The flags are those of ORVAN_DISC_INFO; 0 without a disc.
KDS_API(HRESULT, kdsGetDiscInfo, (int index, long* flags));
KDS_API(HRESULT, kdsGetDiscInfoEx2, (int index, long* flags));
KDS_API(long, kdsGetDiscFlags, (int index));
KDS_API(HRESULT, kdsGetDiscSpaceInfo1, (int index, DWORD* total, DWORD* free, DWORD* available, DWORD* blockSize));
/// What a copy of the disc needs is `blocks` times `blockSize`.
KDS_API(BOOL, kdsGetDiscSpace, (int index, DWORD* total, DWORD* free, DWORD* blocks, DWORD* blockSize));
/// 0 for a packet-written disc, whose copy needs a formatted target.
KDS_API(int, kdsIsUDFPacketWriting, (int drive, DWORD* revision));
KDS_API(HRESULT, kdsCertifyDisc, (int drive, int reserved));
