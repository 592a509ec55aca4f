// Reading an ISO 9660 directory hierarchy, the primary one or Joliet's.
#pragma once

#include "formats/iso9660_records.h"
#include "formats/metadata_reader.h"

namespace formats::iso9660
{

bool IsJoliet(const VolumeDescriptor& descriptor);
std::wstring ReadTitle(const VolumeDescriptor& descriptor);
Node ReadTree(CMetadataReader& disc, const VolumeDescriptor& descriptor);

} // namespace formats::iso9660
