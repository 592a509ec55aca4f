// Cue sheets: the tracks and the CD-Text of a CD image in raw sectors. No Windows calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t kRawSectorSize = 2352;
constexpr uint32_t kSectorsPerSecond = 75;
constexpr size_t kMaxCdTracks = 99;
/// A position has two digits for the minutes.
constexpr uint32_t kMaxCueSectors = 100 * 60 * kSectorsPerSecond;
/// In bytes: room for the longest texts on every track.
constexpr size_t kMaxCueSheetSize = 4 << 20;

/// In UTF-8.
struct CdText
{
    std::string title, performer, writer, composer, arranger, message, genre;
    std::string isrc;   // of a disc: its product code
    std::string discId; // of a disc only

    bool operator==(const CdText&) const = default;
};

struct CueTrack
{
    bool data = false;  // MODE1/2352, else audio
    uint32_t start = 0; // the sector of index 1, from the start of the file
    CdText text = {};

    bool operator==(const CueTrack&) const = default;
};

/// A disc that lies in one file.
struct CueSheet
{
    std::string file; // a bare name in UTF-8, never a path
    CdText text = {};
    uint16_t language = 0; // the CD-Text language code; 0 for none
    std::vector<CueTrack> tracks = {};

    bool HasCdText() const;
    bool operator==(const CueSheet&) const = default;
};

/// The format has no escapes, so in a text a control character becomes a blank and a double quote a single one.
/// The sheet is in Latin-1 like CD-Text itself, unless a text needs more: then it is in UTF-8, and a remark says so.
std::string WriteCueSheet(const CueSheet& sheet);

/// Nothing for a sheet that is damaged or describes anything else than 1 to 99 tracks of raw sectors, in rising order,
/// in one file beside it. The caller checks the last track's start against that file's size.
std::optional<CueSheet> ParseCueSheet(std::string_view text);
