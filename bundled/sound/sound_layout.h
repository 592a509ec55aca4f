// Where a sound lies in its file, and how that is found out from a file that may be damaged or hostile.
// No Windows calls. A frame is one sample of each channel.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct ByteSource
{
    virtual uint64_t Size() const = 0;

    /// Fills the buffer or throws. It is never asked for bytes beyond Size.
    virtual void Read(uint64_t offset, std::span<char> buffer) const = 0;
};

constexpr uint32_t kMinSoundRate = 4'000, kMaxSoundRate = 384'000;

struct SoundLayout
{
    bool mp3 = false; // else PCM
    uint32_t rate = 0;
    uint16_t channels = 0;   // 1 or 2
    uint16_t sampleSize = 0; // in bytes; of an MP3, once decoded
    uint64_t offset = 0;     // of the first frame, or of the first packet of sound
    uint32_t frames = 0;     // never 0
    uint32_t leadIn = 0;     // the decoded frames that precede the sound

    uint32_t FrameSize() const { return channels * sampleSize; }
};

/// Both answer nothing for a file of another kind and for a damaged one.
std::optional<SoundLayout> ReadWavLayout(const ByteSource& file);
std::optional<SoundLayout> ReadMp3Layout(const ByteSource& file);
