// Reading a UDF volume.
#pragma once

#include "formats/metadata_reader.h"

namespace formats::udf
{

/// None when the volume is not one plain partition: packet-written discs and those from UDF 2.50 on are not.
std::optional<Volume> ReadVolume(CMetadataReader& disc, uint32_t firstBlock);

} // namespace formats::udf
