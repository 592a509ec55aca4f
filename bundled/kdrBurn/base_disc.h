// The disc that an append or edit project starts from. The project knows that disc's files only by where they lie on
// it, so it must never take another disc, or another state of the same disc, for it.
#pragma once

#include "common/project_file.h"
#include "drive/disc_reader.h"
#include "formats/volume.h"

struct BaseDisc
{
    int drive = 0; // where the disc was last seen; 0 while the project has none
    DWORD usedBlocks = 0;
    uint64_t fingerprint = 0;

    BaseDisc() = default;
    BaseDisc(int letter, const Disc& disc, const formats::Volume& volume);

    bool Is(const Disc& disc) const;
};

/// What a project file, and a disc's fingerprint, keep of a file or folder: all but its children.
void WriteEntry(CProjectWriter& writer, const formats::Node& entry);
/// Requires that a file with extents lies whole on the disc.
formats::Node ReadEntry(CProjectReader& reader, const BaseDisc& disc);
