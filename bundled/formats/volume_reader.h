// Reading the volume on a disc or in an image, which may be damaged or hostile.
#pragma once

#include "formats/volume.h"

#include <functional>

namespace formats
{

/// A disc's data blocks as one run of bytes from block 0.
struct DiscSource
{
    virtual uint64_t Size() const = 0;

    /// Fills the buffer or throws. It is never asked for bytes beyond Size.
    virtual void Read(uint64_t offset, std::span<uint8_t> buffer) const = 0;
};

/// The volume of the session that starts at `firstBlock`, from the file system that keeps names best: UDF, Joliet,
/// ISO 9660. None when there is no file system; fails for a damaged one. Every file lies within the disc, and every
/// name is a single, non-empty step of a path that is unique in its folder.
std::optional<Volume> ReadVolume(const DiscSource& disc, uint32_t firstBlock = 0);

/// Hands over a file's bytes in order, a large piece at a time. The consumer may change a piece.
void ReadContent(const DiscSource& disc, const Node& file, const std::function<void(std::span<uint8_t>)>& consume);

} // namespace formats
