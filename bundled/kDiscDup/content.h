// What a disc or a folder holds, told by the files that each kind of video or audio disc must have.
#pragma once

#include "drive/disc.h"
#include "engines/kDiscDup.h"
#include "formats/volume.h"

/// The same files make another kind of disc on a Blu-ray than on a DVD.
DiscContent ContentOf(const formats::Node& root, bool bluRay = true);
/// Unknown for a disc without a file system that can be read.
DiscContent ContentOf(const Disc& disc);
DiscContent ContentOfFolder(const std::wstring& folder);

/// Fails with ERROR_NOT_SUPPORTED when one of the ORVAN_DISCDUP_CONVERT_TYPE bits applies to the content.
void RefuseConversion(DiscContent content, DWORD conversions);
