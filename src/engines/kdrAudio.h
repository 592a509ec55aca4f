// The audio engine: audio projects, their burning, and conversion.
#pragma once

#include "engines/K32VIDEO.h"
#include "engines/burn_settings.h"
#include "engines/callbacks.h"
#include "engines/engine_library.h"

// The client sees only pointers to this type. kdaCreateProject and kdaLoadProject hand one out
// through their first argument, and kdaReleaseProject takes the address of that pointer, not the
// pointer itself.
struct KdaProject;

using CDTextField = wchar_t[1024];

// Client and engine exchange this as raw memory, so the order and sizes of the fields must not
// change. Nine texts of 1024 wide characters take 9 * 2048 = 18432 bytes, and the language brings
// the total to 18434.
struct AlbumCDText
{
    CDTextField title, performer, discId, isrc, writer, composer, arranger, message, genre;
    WORD language; // ORVAN_CDTEXT_LANG
};
static_assert(sizeof(AlbumCDText) == 18434 && offsetof(AlbumCDText, genre) == 16384);

struct TrackEffect
{
    // The switch can be changed alone, but the parameters after it must travel along unchanged, so
    // start from a record that was read from the engine.
    BOOL on;
    BYTE parameters[272];
};

struct TrackRecord
{
    // Whoever builds a record by hand states its size here, 18048 bytes, as
    // CAudioConvertMgr::ConvertFile does.
    DWORD size;
    // Narrow text, unlike the CD-Text fields; the terminator leaves room for 259 bytes of path.
    char path[MAX_PATH];
    CDTextField title, performer, isrc, writer, composer, arranger, message, genre;
    DWORD start; // positions as in MediaFileInfo
    DWORD end;
    // Not interpreted on the client's side. A setter keeps these bytes by writing back the same
    // record that it has read.
    BYTE engineMiddle[16];
    TrackEffect clicksRemoval, hissReduction, vocalReduction, volumeLeveling;
    BYTE engineTail[272];
};
static_assert(sizeof(TrackRecord) == 18048 && offsetof(TrackRecord, title) == 264);
// Eight texts follow the path: 264 + 8 * 2048 = 16648. Two positions and 16 engine bytes lead to
// 16672, and three effects of 276 bytes each to 17500.
static_assert(offsetof(TrackRecord, start) == 16648 && offsetof(TrackRecord, clicksRemoval) == 16672);
static_assert(offsetof(TrackRecord, volumeLeveling) == 17500);

// The order of the methods is the binary contract with the engine. There is no virtual destructor,
// so a list must not be deleted through this type, and adding one would change the table.
struct IkdrFileList
{
    virtual int __stdcall GetCount() noexcept = 0;
    virtual const char* __stdcall GetAt(int position) noexcept = 0;
    virtual void __stdcall Clear() noexcept = 0;
};

ENGINE_LIBRARY(kdrAudio);
#ifdef BUILDING_kdrAudio
#define KDA_API ENGINE_EXPORT
#else
#define KDA_API(...) ENGINE_IMPORT(kdrAudio, __VA_ARGS__)
#endif

KDA_API(HRESULT, kdaInit, (int reserved));

KDA_API(HRESULT, kdaCreateProject, (KdaProject * *project, int type, int drive, int reserved));
KDA_API(HRESULT, kdaLoadProject, (KdaProject * *project, const char* path, int reserved));
KDA_API(HRESULT, kdaSaveProject, (KdaProject * project, const char* path));
KDA_API(void, kdaReleaseProject, (KdaProject * *project));
KDA_API(int, kdaGetProjectType, (KdaProject * project));
KDA_API(void, kdaProjectSetModified, (KdaProject * project, BOOL modified));

/// Appends tracks; answers below 1 on failure.
KDA_API(int, kdaAddFileList, (KdaProject * project, IkdrFileList* files, int reserved1, int reserved2));
/// Despite its name: the position of the last track, which the client receives as its new track's index.
KDA_API(HRESULT, kdaGetTrackSize, (KdaProject * project, int* lastTrack));
KDA_API(int, kdaGetTrackCount, (KdaProject * project));
KDA_API(BOOL, kdaDeleteTrack, (KdaProject * project, int track));
KDA_API(HRESULT, kdaGetTrackData, (KdaProject * project, int track, TrackRecord* record));
// Takes a whole record, not a single field: read the track first, or its other texts and effects
// are overwritten.
KDA_API(HRESULT, kdaModifyTrackData, (KdaProject * project, int track, const TrackRecord* record));
KDA_API(HRESULT, kdaRemoveTrackData, (KdaProject * project, int track));
KDA_API(HRESULT, kdaInsertTrackData, (KdaProject * project, int track, const TrackRecord* record));

KDA_API(HRESULT, kdaGetDiscCDText, (KdaProject * project, BOOL* on, AlbumCDText* album));
KDA_API(HRESULT, kdaSetDiscCDText, (KdaProject * project, BOOL on, const AlbumCDText* album));
KDA_API(BOOL, kdaGetDiscTitle, (KdaProject * project, wchar_t* title, int size));
KDA_API(BOOL, kdaSetDiscTitle, (KdaProject * project, const wchar_t* title));
/// In bytes.
KDA_API(ULONGLONG, kdaEstimateSize, (KdaProject * project));

KDA_API(HRESULT, kdaSetDrive, (KdaProject * project, int drive));
KDA_API(BOOL, kdaGetProjectSettings, (KdaProject * project, BurnSettings* settings));
KDA_API(BOOL, kdaSetProjectSettings, (KdaProject * project, const BurnSettings* settings));
KDA_API(BOOL, kdaSetWorkingFolder, (const char* folder));
/// The burns that follow are the audio sessions of CD-Extra discs: each leaves its disc open for a data session.
KDA_API(HRESULT, kdaPrepareMixedBurn, (KdaProject * project, int reserved));
/// `createThread` is the client's VARIANT_BOOL, widened with its sign.
KDA_API(HRESULT, kdaBurnProject,
        (KdaProject * project, IKDRCallBackEx* callback, int reserved1, int reserved2, int createThread));
KDA_API(HRESULT, kdaWriteImageFile,
        (KdaProject * project, const char* path, IKDRCallBackEx* callback, int reserved1, int reserved2, int flag));

// Needs a record but no project, so a file that belongs to no project can be converted too.
KDA_API(HRESULT, kdaSaveAudio,
        (const TrackRecord* track, const SaveFileInfo* settings, const char* target, IKDRCallBackEx* callback));
