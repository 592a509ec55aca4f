// The packets of an MP3 file. The MPEG standard calls them frames, a word that is taken here.
#pragma once

#include "sound/byte_window.h"

constexpr uint32_t kMaxMp3PacketFrames = 1152;

struct Mp3Packet
{
    std::string_view bytes; // valid while the window does not move
    uint32_t rate;
    uint32_t bitRate;
    uint16_t channels;
    uint32_t frames;
};

/// Nothing unless a whole layer III packet lies at the offset.
std::optional<Mp3Packet> Mp3PacketAt(CByteWindow& file, uint64_t offset);
