// The disc-copy engine, which also tells what a disc or a folder holds.
#pragma once

#include "engines/engine_library.h"

#include <cstddef>
#include <unknwn.h>

/// A running copy's reports. SetFunction and Progress answer 1 for a report that they ignored.
struct IKdvdProgress : IUnknown
{
    virtual int __stdcall SetFunction(int id) = 0;
    virtual int __stdcall Progress(int percent, BOOL* abort) = 0;
};
__CRT_UUID_DECL(IKdvdProgress, 0x91e3b7a0, 0x4c58, 0x4d27, 0xb3, 0x06, 0xf5, 0x8d, 0x21, 0x7c, 0x4a, 0xe9)

struct IKCDRProgress : IUnknown
{
    virtual int __stdcall SetFunction(int id) = 0;
    /// Percentages rise within a stage; a stage must reach 100 before the next can start again from 0.
    virtual int __stdcall Progress(int percent, BOOL* abort) = 0;
};
__CRT_UUID_DECL(IKCDRProgress, 0x4fa06d13, 0xe2b9, 0x4a75, 0x8e, 0x5c, 0x63, 0x0b, 0xd7, 0x94, 0x2f, 0x81)

/// The message that a copy sends when it has taken the next disc.
constexpr int kCopyMessageInsertDisc = 6901;

struct IKCDRProgress1 : IKCDRProgress
{
    virtual int __stdcall OnMessage(int message, int, int, int) = 0;
};
__CRT_UUID_DECL(IKCDRProgress1, 0xd5728cf6, 0x0a41, 0x4e9b, 0x97, 0xd3, 0xac, 0x16, 0x5e, 0x30, 0xb8, 0x4f)

/// The fields named `fixed` have the same value in every job that the SDK starts.
struct CopyJob
{
    DWORD size;
    int sourceDrive;
    int targetDrive; // 0 when the copy writes `imagePath`
    bool sourceIsImage;
    bool sourceIsFolder;
    char sourcePath[MAX_PATH];
    int readSpeed;
    int writeSpeed;
    float fixed284;
    bool direct;
    bool writeTest;
    bool underRun;
    bool fixed291;
    int copies; // 0 until a client sets it
    DWORD fixed296;
    DWORD fixed300;
    char workingFolder[MAX_PATH];
    bool plusVrToVideo;
    bool minusVrToVideo;
    bool fixed566;
    bool fixed567;
    BYTE engine1[260];
    bool fixed828;
    bool fixed829;
    BYTE engine2[10];
    IKCDRProgress1* progress;
    BYTE engine3[64];
    bool fixed908;
    bool fixed909;
    BYTE engine4[106];
    char imagePath[MAX_PATH];
};
static_assert(sizeof(CopyJob) == 1276 && offsetof(CopyJob, sourcePath) == 14 && offsetof(CopyJob, readSpeed) == 276);
static_assert(offsetof(CopyJob, copies) == 292 && offsetof(CopyJob, workingFolder) == 304);
static_assert(offsetof(CopyJob, plusVrToVideo) == 564 && offsetof(CopyJob, fixed828) == 828);
static_assert(offsetof(CopyJob, progress) == 840 && offsetof(CopyJob, fixed908) == 908);
static_assert(offsetof(CopyJob, imagePath) == 1016);

/// What kddGetDiscContentType answers. The codes 2 to 7 are the engine's own.
enum class DiscContent
{
    Unknown = 0,
    Data = 1,
    DvdVideo,
    DvdAudio,
    VideoCd,
    DvdVr = 8,
    DvdPlusVr,
    DvdPlusVrx,
    Avchd,
    HdDvdVideo,
    HdDvdVr,
    BdMv,
    BdAv,
    AvcRec
};

ENGINE_LIBRARY(kDiscDup);
#ifdef BUILDING_kDiscDup
#define KDD_API ENGINE_EXPORT
#else
#define KDD_API(...) ENGINE_IMPORT(kDiscDup, __VA_ARGS__)
#endif

KDD_API(HRESULT, kddInit, ());
/// Returns when the whole copy is over.
KDD_API(HRESULT, kddCopyDisc, (CopyJob * job));

/// An ORVAN_MEDIA_CONTENT, possibly with bits 8 to 15 set.
KDD_API(int, kddGetCDContentType, (int drive));
KDD_API(DiscContent, kddGetDiscContentType, (int drive));
/// The ORVAN_DISCDUP_IMAGE_TYPE to which the disc can be copied.
KDD_API(HRESULT, kddGetImageCapacity, (int drive, DWORD convert, DWORD* imageType));
KDD_API(bool, kddCheckVideoFolder, (const char* folder, int reserved1, int reserved2, BOOL noCopyBdmv));
