// The media-file library: file information, preview playback and save formats.
#pragma once

#include "engines/engine_library.h"

#include <cstddef>

struct VideoStartup
{
    DWORD size = 440;
    DWORD version = 408;
    BYTE engineHead[336] = {};
    DWORD flag = 1;
    BYTE engineTail[92] = {};
};
static_assert(sizeof(VideoStartup) == 440 && offsetof(VideoStartup, flag) == 344);

/// The caller zeroes the record and writes the path. Positions divided by the time base give seconds.
struct MediaFileInfo
{
    DWORD size; // 0 for previews and durations
    char path[MAX_PATH];
    BYTE engineHead[48];
    DWORD timeBase;
    BYTE engineMiddle[76];
    DWORD start;
    DWORD end;
    BYTE engineTail[24];
};
static_assert(sizeof(MediaFileInfo) == 424 && offsetof(MediaFileInfo, timeBase) == 312);
static_assert(offsetof(MediaFileInfo, start) == 392);

/// The settings of a conversion. All zero until a client chooses a format.
struct SaveFileInfo
{
    BYTE engine1[6];
    WORD converting;
    BYTE engine2[16];
    WORD dataTrack;
    BYTE engine3[2];
    DWORD frameRate;
    WORD width;
    WORD height;
    BYTE engine4[4];
    DWORD totalFrames;
    BYTE engine5[8];
    DWORD totalSamples;
    BYTE engine6[16];
    DWORD audioCodecId;
    char saveName[MAX_PATH];
    BYTE engine7[12];
    int formatIndex;
    BYTE engine8[80];
    DWORD displayRatio;
    BYTE engine9[8];
};
static_assert(sizeof(SaveFileInfo) == 444 && offsetof(SaveFileInfo, dataTrack) == 24);
static_assert(offsetof(SaveFileInfo, totalFrames) == 40 && offsetof(SaveFileInfo, totalSamples) == 52);
static_assert(offsetof(SaveFileInfo, saveName) == 76 && offsetof(SaveFileInfo, formatIndex) == 348);
static_assert(offsetof(SaveFileInfo, displayRatio) == 432);

enum class PlayAction
{
    Play = 1, // arguments: start, end, the position to resume from
    Stop = 2,
    Pause = 3,
    GetPosition = 5 // argument: the address of a DWORD
};

/// The notification code of the WM_COMMAND that tells the end of a preview. Its lParam is that preview's render
/// window, or null: a notice can still be on its way when the next preview has begun.
constexpr WORD kPlayEndedNotice = 0x1314;

ENGINE_LIBRARY(K32VIDEO);
#ifdef BUILDING_K32VIDEO
#define KVIDEO_API ENGINE_EXPORT
#else
#define KVIDEO_API(...) ENGINE_IMPORT(K32VIDEO, __VA_ARGS__)
#endif

KVIDEO_API(BOOL, kVideoInit2, (VideoStartup * startup));
/// Called at process exit, when the library has been detached already and its threads are gone.
KVIDEO_API(void, kVideoExit, ());

/// The functions that answer an int succeed with more than 0.
KVIDEO_API(int, kVideoGetFileInfo, (MediaFileInfo * info));
KVIDEO_API(void, kVideoFreeFileInfo, (MediaFileInfo * info));

KVIDEO_API(int, kVideoPlayBegin, (MediaFileInfo * info, HWND render, HWND notify, int reserved));
KVIDEO_API(int, kVideoPlayAction,
           (MediaFileInfo * info, PlayAction action, UINT_PTR first, DWORD end, DWORD position, int reserved));
KVIDEO_API(int, kVideoPlayEnd, (MediaFileInfo * info, int reserved));

/// `format` is an ORVAN_VIO_FILEFORMAT.
KVIDEO_API(int, kVideoGetFormatIndex, (int format));
/// Fills in the defaults of the record's format.
KVIDEO_API(int, kVideoGetSaveFileInfo, (SaveFileInfo * info));
KVIDEO_API(int, kVideoEstimateFileSize, (SaveFileInfo * info, double* size));
