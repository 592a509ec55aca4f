/*
 * Delivers a sound file's frames as 16-bit samples, starting at a chosen frame. Open picks the
 * reader by the layout: WAV data is read straight from its place and narrowed or widened if
 * needed, while MP3 packets are decoded one by one into a buffer from which Read takes what it
 * needs. Both readers remember their position, so each Read continues where the last one ended.
 */
#include "sound/pcm_source.h"

#include "platform/exceptions.h"
#include "sound/acm_stream.h"
#include "sound/mp3_file.h"

#include <cstring>
#include <vector>

namespace
{
class CWavSource final : public CPcmSource
{
public:
    // The product is formed in 64 bits, as it may pass 4 GB. With data at 44 and frames of 4
    // bytes, frame 1000 lies at 4044.
    CWavSource(const CSoundFile& file, uint32_t firstFrame)
        : m_file(file), m_nOffset(file.Layout().offset + uint64_t{firstFrame} * file.Layout().FrameSize())
    {
    }

    void Read(std::span<int16_t> samples) override
    {
        const size_t size = m_file.Layout().sampleSize;
        if (size == sizeof(int16_t))
            return ReadOn(AsChars(samples));

        // Bytes are unsigned. Wider samples, which Windows' converter does not take, keep their top 16 bits.
        m_stored.resize(samples.size() * size);
        ReadOn(m_stored);
        for (const char* stored = m_stored.data(); int16_t & sample : samples)
        {
            // A byte of 0x80 becomes 0, 0 becomes -32768 and 0xFF becomes 32512. Of a wider
            // little-endian sample the last two bytes count: 56 34 12 gives 0x1234.
            if (size == 1)
                sample = (BYTE(*stored) - 0x80) * 0x100;
            else
                std::memcpy(&sample, stored + size - sizeof sample, sizeof sample);
            stored += size;
        }
    }

private:
    void ReadOn(std::span<char> buffer)
    {
        m_file.Read(m_nOffset, buffer);
        m_nOffset += buffer.size();
    }

    const CSoundFile& m_file;
    uint64_t m_nOffset;
    std::vector<char> m_stored;
};

class CMp3Source final : public CPcmSource
{
public:
    // Decoding starts at the first packet whatever the first frame is, and the unwanted output is
    // dropped by m_nSkip. A lead-in of 1105 stereo frames makes 4420 bytes to skip, nearly all of
    // the 4608 that a packet of 1152 frames yields.
    CMp3Source(const CSoundFile& file, uint32_t firstFrame)
        : m_layout(file.Layout()), m_window(file), m_nOffset(m_layout.offset), m_decoder(OpenDecoder()),
          m_decoded(kHeldBackPackets * kMaxMp3PacketFrames * m_layout.FrameSize()),
          m_nSkip((uint64_t{m_layout.leadIn} + firstFrame) * m_layout.FrameSize())
    {
    }

    void Read(std::span<int16_t> samples) override
    {
        for (std::span<char> rest = AsChars(samples); !rest.empty();)
        {
            if (m_ready.empty())
                DecodePacket();
            // Limited to what is ready, since copy throws for a start beyond the end. If all of it
            // is skipped, nothing is copied and the next pass decodes another packet.
            const size_t skipped = std::min<uint64_t>(m_nSkip, m_ready.size());
            const size_t copied = m_ready.copy(rest.data(), rest.size(), skipped);
            m_nSkip -= skipped;
            m_ready.remove_prefix(skipped + copied);
            rest = rest.subspan(copied);
        }
    }

private:
    /// How many packets a decoder may owe at any time, and so at the end.
    static constexpr int kHeldBackPackets = 8;

    CAcmStream OpenDecoder()
    {
        const std::optional<Mp3Packet> first = Mp3PacketAt(m_window, m_nOffset);
        if (!first)
            ThrowWin32(ERROR_INVALID_DATA);

        MPEGLAYER3WAVEFORMAT format{};
        // The figures come from the first packet: at 128 kbit/s and 44.1 kHz it gives 16000 bytes
        // a second and, unpadded, a block of 417 bytes.
        format.wfx = {WAVE_FORMAT_MPEGLAYER3,    first->channels, first->rate, first->bitRate / 8, 1, 0,
                      MPEGLAYER3_WFX_EXTRA_BYTES};
        format.wID = MPEGLAYER3_ID_MPEG;
        format.nBlockSize = first->bytes.size();
        format.nFramesPerBlock = 1;
        return {format.wfx, PcmFormat(m_layout.rate, m_layout.channels, m_layout.sampleSize)};
    }

    void DecodePacket()
    {
        if (const std::optional<Mp3Packet> packet = Mp3PacketAt(m_window, m_nOffset))
        {
            m_nOffset += packet->bytes.size();
            // The packet's bytes are a view into the window, so they are converted before the
            // window is asked for anything else. The result may be empty, in which case Read calls
            // again.
            m_ready = {m_decoded.data(), m_decoder.Convert(packet->bytes, m_decoded)};
            return;
        }
        // Silence stands in for what the decoder still owes; if more is missing, it has thrown sound away.
        if (std::exchange(m_bEnded, true))
            ThrowWin32(ERROR_INVALID_DATA);
        std::ranges::fill(m_decoded, 0);
        m_ready = {m_decoded.data(), m_decoded.size()};
    }

    // The order of these members matters: OpenDecoder uses the layout, the window and the offset,
    // so they must be initialized before m_decoder.
    const SoundLayout m_layout;
    CByteWindow m_window;
    uint64_t m_nOffset;
    CAcmStream m_decoder;
    std::vector<char> m_decoded;
    std::string_view m_ready; // the part of m_decoded that has not been read
    uint64_t m_nSkip;         // decoded bytes that precede the first frame
    bool m_bEnded = false;
};
} // namespace

std::unique_ptr<CPcmSource> CPcmSource::Open(const CSoundFile& file, uint32_t firstFrame)
{
    if (file.Layout().mp3)
        return std::make_unique<CMp3Source>(file, firstFrame);
    return std::make_unique<CWavSource>(file, firstFrame);
}
