#pragma once

#include "common/file.h"
#include "drive/disc.h"
#include "formats/volume_reader.h"

/// The data blocks of a disc with data, for `formats::ReadVolume(reader, disc.volumeBlock)`.
class CDiscReader final : public formats::DiscSource
{
public:
    explicit CDiscReader(const Disc& disc);

    uint64_t Size() const override;
    void Read(uint64_t offset, std::span<uint8_t> buffer) const override;

private:
    CFile m_image;
    uint64_t m_nSize;
    bool m_bRawSectors;
};

/// None for a disc without a file system; fails for a damaged one.
std::optional<formats::Volume> VolumeOn(const Disc& disc);
