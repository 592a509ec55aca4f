// The engine's start-up, and its answers about discs and folders.
#include "common/boundary.h"
#include "drive/disc_store.h"
#include "kDiscDup/content.h"
#include "platform/text.h"

#include <algorithm>

namespace
{
// Judges by the first and last track alone, so the sheet must not be empty. KindOfCd calls it only
// when at least one track is audio: data in front then means a mixed CD, and data only at the end
// means CD-Extra, whose data lies in a second session.
int KindOfTracks(const CueSheet& sheet)
{
    const int text = sheet.HasCdText() ? ORVAN_CNT_CDTEXT : 0;
    if (sheet.tracks.front().data)
        return ORVAN_CNT_MIXEDCD | text;
    return (sheet.tracks.back().data ? ORVAN_CNT_CDEXTRA | ORVAN_CNT_MULTI : ORVAN_CNT_AUDIO) | text;
}

int KindOfCd(const CDrive& drive)
{
    const Disc disc = drive.LoadedDisc();
    if (disc.HasAudio())
    {
        const CueSheet sheet = CDiscStore(drive).LoadCueSheet();
        // A sheet of nothing but data tracks says nothing about the kind of disc, so such a disc
        // goes on to be judged by its content.
        if (!std::ranges::all_of(sheet.tracks, &CueTrack::data))
            return KindOfTracks(sheet);
    }
    switch (ContentOf(disc))
    {
    case DiscContent::Unknown:
        return ORVAN_CNT_UNKNOW;
    case DiscContent::VideoCd:
        return ORVAN_CNT_VCD;
    case DiscContent::DvdVideo:
        return ORAVN_CNT_DVDVIDEO;
    case DiscContent::DvdAudio:
        return ORVAN_CNT_DVDAUDIO;
    default:
        return ORVAN_CNT_DATA;
    }
}
} // namespace

// The engine keeps nothing between calls, so there is nothing to start.
HRESULT kddInit() { return S_OK; }

int kddGetCDContentType(int drive)
{
    // The return value has no room for an error, so an unreadable drive looks the same as an
    // unknown disc.
    return ValueOr<int>(ORVAN_CNT_UNKNOW, [&] { return KindOfCd(CDrive::Get(drive)); });
}

DiscContent kddGetDiscContentType(int drive)
{
    return ValueOr(DiscContent::Unknown, [&] { return ContentOf(CDrive::Get(drive).LoadedDisc()); });
}

HRESULT kddGetImageCapacity(int drive, DWORD convert, DWORD* imageType)
{
    return ResultOf([&] {
        const Disc disc = CDrive::Get(drive).LoadedDisc();
        if (disc.IsBlank())
            ThrowWin32(ERROR_NO_DATA_DETECTED);
        // The checks come before the result is written, so a refused call leaves the client's
        // variable as it was.
        RefuseConversion(ContentOf(disc), convert);
        // IXB stands for the engine's own kind of image: raw sectors with a cue sheet.
        Required(imageType) = disc.HasAudio() ? IXB : ISO;
    });
}

bool kddCheckVideoFolder(const char* folder, int, int, BOOL noCopyBdmv)
{
    return ValueOr(false, [&] {
        const DiscContent content = ContentOfFolder(ToWide(&Required(folder)));
        // A BDMV folder depends on the client's flag alone and must be settled before the general
        // rule below, which would accept it regardless.
        if (content == DiscContent::BdMv)
            return !noCopyBdmv;
        return content != DiscContent::Unknown && content != DiscContent::Data && content != DiscContent::DvdAudio;
    });
}
