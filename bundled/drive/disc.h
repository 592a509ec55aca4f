// The disc in a drive, as it was at one moment.
#pragma once

#include "drive/medium.h"
#include "engines/burn_settings.h"

#include <string>

enum class DiscKind
{
    Blank,
    Data,  // disc.iso, in blocks of 2,048 bytes
    Audio, // disc.bin with disc.cue, in blocks of 2,352 bytes
    Extra  // the same, with a data session as the last track
};

enum class Closure
{
    OpenSession,
    Appendable,
    Closed
};

/// How a burn with these settings leaves its disc.
Closure ClosureOf(const BurnSettings& settings);

struct Disc
{
    const Medium* medium;
    DWORD capacity; // in blocks
    bool formatted = false;

    DiscKind kind = DiscKind::Blank;
    Closure closure = Closure::Appendable;
    DWORD usedBlocks = 0;  // also the first block of the next session
    DWORD volumeBlock = 0; // where the file system is found: 0, but on a CD-Extra disc the start of the data track
    std::wstring imagePath = {}; // disc.iso or disc.bin
    std::wstring cuePath = {};

    bool IsBlank() const { return kind == DiscKind::Blank; }
    bool HasData() const { return kind == DiscKind::Data || kind == DiscKind::Extra; }
    bool HasAudio() const { return kind == DiscKind::Audio || kind == DiscKind::Extra; }
    bool NeedsFormat() const { return medium->IsRandomWritable() && !formatted; }

    /// The same disc without its content.
    Disc Erased() const { return {medium, capacity, formatted && medium->IsRandomWritable()}; }

    /// What can still be written without erasing.
    DWORD FreeBlocks() const { return closure == Closure::Closed ? 0 : capacity - usedBlocks; }
    /// Of the image file.
    DWORD BlockSize() const;
    /// As ORVAN_DISC_INFO.
    DWORD Flags() const;
};
