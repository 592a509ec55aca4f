#include "sound/mp3_file.h"

namespace
{
constexpr size_t kHeaderSize = 4, kId3HeaderSize = 10;

// By the header's fields. Of the versions, 0 is MPEG 2.5, 2 is MPEG 2 and 3 is MPEG 1.
constexpr uint32_t kRates[4][4] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
constexpr uint32_t kMpeg1Kilobits[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr uint32_t kMpeg2Kilobits[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

/// Every decoder's output lags this far behind.
constexpr uint32_t kDecoderDelay = 529;

/// Bytes beyond the end count as zero.
uint32_t BigEndian(std::string_view bytes, size_t offset, size_t size = 4, int bitsPerByte = 8)
{
    uint32_t number = 0;
    for (size_t i = offset; i < offset + size; ++i)
        number = number << bitsPerByte | (i < bytes.size() ? uint8_t(bytes[i]) : 0);
    return number;
}

/// Passes over ID3v2 tags and the zeros with which taggers pad them.
uint64_t SkipLeadingTags(CByteWindow& file)
{
    constexpr char kHasFooter = 0x10;
    uint64_t offset = 0;
    for (std::string_view tag; (tag = file.At(offset, kId3HeaderSize)).size() == kId3HeaderSize;)
    {
        if (tag.starts_with("ID3"))
            offset += kId3HeaderSize * (tag[5] & kHasFooter ? 2 : 1) + uint64_t{BigEndian(tag, 6, 4, 7)};
        else if (offset > 0 && tag[0] == 0)
            ++offset;
        else
            break;
    }
    return offset;
}

/// Whether nothing but a little padding, and then the end of the file or a tag, follows.
bool IsEndOfSound(CByteWindow& file, uint64_t offset)
{
    // A longer run of zeros is sound that was never downloaded.
    constexpr size_t kMaxPadding = 2048;
    const std::string_view padding = file.At(offset, kMaxPadding);
    offset += std::min(padding.find_first_not_of('\0'), padding.size());
    const std::string_view rest = file.At(offset, 8);
    return rest.empty() || rest.starts_with("TAG") || rest.starts_with("ID3") || rest == "APETAGEX" ||
           rest == "LYRICSBE";
}

/// What an encoder tells in a first packet that holds no sound.
struct Summary
{
    uint32_t packets = 0;
    uint32_t delay = 0, padding = 0; // the frames that it put before and behind the sound
};

std::optional<Summary> ReadSummary(const Mp3Packet& packet)
{
    constexpr uint32_t kHasPacketCount = 1;
    constexpr size_t kOptionalFieldSizes[] = {4, 4, 100, 4}, kGapsOffset = 21;

    const bool mono = packet.channels == 1;
    const size_t sideInformation = packet.frames == kMaxMp3PacketFrames ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const std::string_view body = packet.bytes.substr(std::min(kHeaderSize + sideInformation, packet.bytes.size()));
    if (!body.starts_with("Xing") && !body.starts_with("Info"))
        return std::nullopt;

    const uint32_t flags = BigEndian(body, 4);
    size_t encoderTag = 8;
    for (size_t bit = 0; bit < std::size(kOptionalFieldSizes); ++bit)
        encoderTag += flags >> bit & 1 ? kOptionalFieldSizes[bit] : 0;
    const uint32_t gaps = BigEndian(body, encoderTag + kGapsOffset, 3);
    return Summary{flags & kHasPacketCount ? BigEndian(body, 8) : 0, gaps >> 12, gaps & 0xFFF};
}
} // namespace

std::optional<Mp3Packet> Mp3PacketAt(CByteWindow& file, uint64_t offset)
{
    constexpr uint32_t kSync = 0x7FF, kMpeg1 = 3, kLayer3 = 1, kMono = 3;

    const uint32_t header = BigEndian(file.At(offset, kHeaderSize), 0);
    const uint32_t version = header >> 19 & 3, layer = header >> 17 & 3, padding = header >> 9 & 1;
    const uint32_t rate = kRates[version][header >> 10 & 3];
    const uint32_t bitRate = 1000 * (version == kMpeg1 ? kMpeg1Kilobits : kMpeg2Kilobits)[header >> 12 & 15];
    if (header >> 21 != kSync || layer != kLayer3 || rate == 0 || bitRate == 0)
        return std::nullopt;

    const uint32_t frames = version == kMpeg1 ? kMaxMp3PacketFrames : kMaxMp3PacketFrames / 2;
    const size_t size = frames / 8 * bitRate / rate + padding;
    const std::string_view bytes = file.At(offset, size);
    if (bytes.size() != size)
        return std::nullopt;
    return Mp3Packet{bytes, rate, bitRate, uint16_t((header >> 6 & 3) == kMono ? 1 : 2), frames};
}

std::optional<SoundLayout> ReadMp3Layout(const ByteSource& source)
{
    CByteWindow file(source);
    uint64_t start = SkipLeadingTags(file);
    const std::optional<Mp3Packet> first = Mp3PacketAt(file, start);
    if (!first)
        return std::nullopt;
    const std::optional<Summary> told = ReadSummary(*first);
    if (told)
        start += first->bytes.size();

    // Only a walk through all packets finds the length, and a place where the file is cut or garbled.
    uint64_t end = start, packets = 0;
    for (; const std::optional<Mp3Packet> packet = Mp3PacketAt(file, end); ++packets)
    {
        if (packet->rate != first->rate || packet->channels != first->channels)
            return std::nullopt;
        end += packet->bytes.size();
    }

    const Summary summary = told.value_or(Summary{});
    const uint32_t leadIn = summary.delay ? summary.delay + kDecoderDelay : 0;
    const uint64_t decoded = packets * first->frames, surplus = std::max(leadIn, summary.delay + summary.padding);
    // Some encoders count the summary's own packet.
    if (!IsEndOfSound(file, end) || packets + 1 < summary.packets || decoded <= surplus || decoded > UINT32_MAX)
        return std::nullopt;
    return SoundLayout{true, first->rate, first->channels, sizeof(int16_t), start, uint32_t(decoded - surplus), leadIn};
}
