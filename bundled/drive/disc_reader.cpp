/*
 * Presents a disc's image as plain data blocks, whether or not its file holds raw sectors, so that
 * VolumeOn can look for a file system.
 */
#include "drive/disc_reader.h"

#include "drive/raw_sector.h"

// Bounded by the used blocks, so blocks appended but not yet committed stay hidden.
CDiscReader::CDiscReader(const Disc& disc)
    : m_image(disc.imagePath), m_nSize(std::min(uint64_t{disc.usedBlocks} * formats::kBlockSize, m_image.Size())),
      m_bRawSectors(disc.HasAudio())
{
}

uint64_t CDiscReader::Size() const { return m_nSize; }

void CDiscReader::Read(uint64_t offset, std::span<uint8_t> buffer) const
{
    m_bRawSectors ? ReadSectorData(m_image, offset, buffer) : m_image.ReadAt(offset, buffer);
}

std::optional<formats::Volume> VolumeOn(const Disc& disc)
{
    return disc.HasData() ? formats::ReadVolume(CDiscReader(disc), disc.volumeBlock) : std::nullopt;
}
