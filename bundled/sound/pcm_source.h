#pragma once

#include "sound/sound_file.h"

#include <memory>

/// A file's frames in order, at its own rate and with its own channels.
class CPcmSource
{
public:
    /// The file must outlive the source.
    static std::unique_ptr<CPcmSource> Open(const CSoundFile& file, uint32_t firstFrame);

    virtual ~CPcmSource() = default;

    /// Fills the buffer with whole frames of 16-bit samples, or throws.
    virtual void Read(std::span<int16_t> samples) = 0;
};

template <class T>
std::span<char> AsChars(std::span<T> items)
{
    return {reinterpret_cast<char*>(items.data()), items.size_bytes()};
}
