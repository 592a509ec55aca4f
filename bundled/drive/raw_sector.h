// Data blocks as the raw Mode 1 sectors of a CD (ECMA-130).
#pragma once

#include "common/file.h"

/// Frames a block of 2,048 bytes with its address and its error codes. `sector` has room for 2,352 bytes.
void EncodeSector(DWORD number, const BYTE* block, BYTE* sector);

/// Reads from a file of raw sectors as if it held only their blocks.
void ReadSectorData(const CFile& image, ULONGLONG offset, std::span<BYTE> buffer);
