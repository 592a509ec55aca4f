/*
 * Finds the PCM data of a WAV file by walking its chunks from the RIFF header on. The latest
 * format chunk is remembered, and the first data chunk that follows a usable one and holds at
 * least a frame gives the layout. If the walk ends without one, there is no layout.
 */
#include "sound/byte_window.h"

namespace
{
constexpr size_t kRiffHeaderSize = 12, kChunkHeaderSize = 8;

// Loaded byte for byte from the file, so the order and sizes of the fields must match it. A
// shorter chunk leaves the later fields zero.
struct FormatChunk
{
    uint16_t tag, channels;
    uint32_t rate, bytesPerSecond;
    uint16_t frameSize, bits;
    // Only with kTagExtensible:
    uint16_t extensionSize, validBits;
    uint32_t speakers;
    char subformat[16];
};
static_assert(sizeof(FormatChunk) == 40);

constexpr uint16_t kTagPcm = 1, kTagExtensible = 0xFFFE;
constexpr std::string_view kSubformatPcm("\x01\0\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 16);

/// What the bytes lack stays zero.
template <class T>
T Load(std::string_view bytes)
{
    T value{};
    bytes.copy(reinterpret_cast<char*>(&value), sizeof value);
    return value;
}

bool IsPlainPcm(const FormatChunk& format)
{
    const bool pcm =
        format.tag == kTagPcm || (format.tag == kTagExtensible && std::ranges::equal(format.subformat, kSubformatPcm));
    // The frame size must fit the bits rounded up to bytes: 24-bit stereo needs 6. This also rules
    // out a frame size of zero, by which ReadWavLayout would divide.
    return pcm && (format.channels == 1 || format.channels == 2) && format.rate >= kMinSoundRate &&
           format.rate <= kMaxSoundRate && format.bits >= 8 && format.bits <= 32 &&
           format.frameSize == format.channels * ((format.bits + 7) / 8);
}
} // namespace

std::optional<SoundLayout> ReadWavLayout(const ByteSource& source)
{
    CByteWindow file(source);
    if (file.At(0, 4) != "RIFF" || file.At(8, 4) != "WAVE")
        return std::nullopt;

    FormatChunk format{};
    for (uint64_t chunk = kRiffHeaderSize; chunk + kChunkHeaderSize <= file.Size();)
    {
        const uint64_t body = chunk + kChunkHeaderSize;
        const uint32_t size = Load<uint32_t>(file.At(chunk + 4, 4));
        // The loop's condition keeps body within the file, so the subtraction cannot wrap. A chunk
        // that claims more than the file holds ends the search.
        if (size > file.Size() - body)
            break;
        if (file.At(chunk, 4) == "fmt ")
            format = Load<FormatChunk>(file.At(body, std::min<size_t>(size, sizeof format)));
        if (file.At(chunk, 4) == "data" && IsPlainPcm(format) && size >= format.frameSize)
            return SoundLayout{.rate = format.rate,
                               .channels = format.channels,
                               .sampleSize = uint16_t(format.frameSize / format.channels),
                               .offset = body,
                               .frames = size / format.frameSize};
        // Chunks are padded to an even length: after a size of 5 the next one starts 6 bytes on.
        chunk = body + size + size % 2;
    }
    return std::nullopt;
}
