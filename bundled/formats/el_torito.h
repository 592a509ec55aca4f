// El Torito: how a PC finds the boot image of a disc.
#pragma once

#include "formats/volume.h"

namespace formats::el_torito
{

/// The volume descriptor that leads to the catalog.
Bytes BootDescriptor(uint32_t catalogBlock);
Bytes Catalog(uint32_t imageBlock, uint64_t imageSize);

/// None for a boot descriptor of another kind.
std::optional<uint32_t> FindCatalog(ByteView descriptor);

/// Where the default image lies, when the catalog is valid and names one that boots.
/// Its size is 0 unless it is a floppy disk's, because the catalog records no other.
std::optional<Extent> FindImage(ByteView catalog);

} // namespace formats::el_torito
