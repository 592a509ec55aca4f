// The files of an image. A data disc is one file. A disc with audio is a file of raw sectors with a cue sheet of the
// same name beside it, and a client may name either of the two. Failures throw a CException.
#pragma once

#include "cue/cue_sheet.h"

#include <utility>

struct ImageFiles
{
    std::wstring image;
    std::wstring sheet; // empty for none
};

/// The image that lies at a path. Fails with ERROR_DISK_CORRUPT when its sheet is damaged.
std::pair<ImageFiles, std::optional<CueSheet>> FindImage(const std::wstring& path);

/// Where an image goes that is asked for under a path. Fails with ERROR_BAD_FILE_TYPE for a name that promises the
/// other kind: ".iso" for raw sectors, ".cue" for data. With data, the sheet is that of an earlier image, which must
/// go.
ImageFiles NameImage(const std::wstring& path, bool rawSectors);
