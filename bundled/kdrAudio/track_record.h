// What this engine keeps in a TrackRecord.
#pragma once

#include "engines/kdrAudio.h"

#include <cstdint>
#include <string>

/// The source as it was when its track was added; it lies in the record's `engineMiddle`. All zero in a record that
/// the SDK built itself.
struct SourceStamp
{
    uint32_t rate, frames;

    bool operator==(const SourceStamp&) const = default;
};

SourceStamp StampOf(const TrackRecord& record);
void SetStamp(TrackRecord& record, const SourceStamp& stamp);

/// A record that holds only its size and its source's path. Throws for a path without an ANSI form.
TrackRecord EmptyTrackRecord(const std::wstring& source);
/// A track of a whole file. Throws for a file that cannot be played.
TrackRecord MakeTrackRecord(const char* path);

/// Whether a record may be a project's track: it has a stamp, and a range within it.
bool IsSound(const TrackRecord& record);

/// What a project's track takes on a disc.
uint64_t SectorsOf(const TrackRecord& record);

std::wstring SourceOf(const TrackRecord& record);

/// Fails with ERROR_SHARING_VIOLATION when a file that is to be written is the track's source.
void RefuseToOverwrite(const TrackRecord& record, const std::wstring& target);
