/*
 * Builds, checks and measures the track records that pass between client and engine. A record
 * carries a stamp of its source's rate and length in a block of bytes the engine has to itself, so
 * IsSound and SectorsOf work without opening the file. MakeTrackRecord is the one that opens it,
 * to take that stamp.
 */
#include "kdrAudio/track_record.h"

#include "cue/cue_sheet.h"
#include "engines/engine_text.h"
#include "platform/exceptions.h"
#include "platform/text.h"
#include "sound/cd_audio.h"
#include "sound/sound_file.h"

#include <cstring>

static_assert(sizeof(SourceStamp) <= sizeof TrackRecord::engineMiddle);

SourceStamp StampOf(const TrackRecord& record)
{
    SourceStamp stamp;
    // Copied byte by byte, because the block inside the record is no SourceStamp object and need
    // not be aligned like one.
    std::memcpy(&stamp, record.engineMiddle, sizeof stamp);
    return stamp;
}

void SetStamp(TrackRecord& record, const SourceStamp& stamp) { std::memcpy(record.engineMiddle, &stamp, sizeof stamp); }

TrackRecord EmptyTrackRecord(const std::wstring& source)
{
    TrackRecord record{};
    record.size = sizeof record;
    if (!WideToEngineAnsiPath(source.c_str(), record.path))
        ThrowWin32(ERROR_INVALID_NAME);
    return record;
}

TrackRecord MakeTrackRecord(const char* path)
{
    // In full, because the current folder may be another by the time of the burn.
    const std::wstring source = AbsolutePath(ToWide(path));
    const SoundLayout layout = CSoundFile(source).Layout();

    TrackRecord record = EmptyTrackRecord(source);
    // The end is exclusive, so a new record covers the whole source.
    record.end = layout.frames;
    SetStamp(record, {layout.rate, layout.frames});
    return record;
}

bool IsSound(const TrackRecord& record)
{
    // Both SectorsOf and the renderers build on the range, so an empty or reversed one is refused.
    // The last test makes sure the path is terminated within its field.
    const SourceStamp stamp = StampOf(record);
    return stamp.rate >= kMinSoundRate && stamp.rate <= kMaxSoundRate && record.start < record.end &&
           record.end <= stamp.frames && FieldText(record.path).size() < sizeof record.path;
}

uint64_t SectorsOf(const TrackRecord& record)
{
    // The record must have passed IsSound, or the subtraction could wrap around. For one second,
    // 44100 CD frames of 4 bytes make 176400 bytes, exactly 75 sectors; one frame more makes 76.
    const uint64_t bytes = CdFramesFor(record.end - record.start, StampOf(record).rate) * sizeof(CdFrame);
    return (bytes + kRawSectorSize - 1) / kRawSectorSize;
}

std::wstring SourceOf(const TrackRecord& record) { return ToWide(FieldText(record.path)); }

void RefuseToOverwrite(const TrackRecord& record, const std::wstring& target)
{
    if (IsSameFile(target, SourceOf(record)))
        ThrowWin32(ERROR_SHARING_VIOLATION);
}
