/*
 * Turns a range of a sound file into CD frames, at most one second of the file per call. Sound
 * that already has the CD's rate and channels goes from the source straight into the caller's
 * vector; other sound passes through m_samples and the resampler.
 */
#include "sound/sound_reader.h"

#include "platform/exceptions.h"

#include <algorithm>

CSoundReader::CSoundReader(const CSoundFile& file, uint32_t start, uint32_t end)
    : m_layout(file.Layout()), m_nFramesLeft(end - start)
{
    if (start > end || end > m_layout.frames)
        throw CException(E_INVALIDARG);
    m_source = CPcmSource::Open(file, start);
    if (m_layout.rate != kCdRate || m_layout.channels != kCdFormat.nChannels)
        m_resampler.emplace(PcmFormat(m_layout.rate, m_layout.channels, sizeof(int16_t)), kCdFormat);
}

bool CSoundReader::Read(std::vector<CdFrame>& piece)
{
    const uint32_t frames = std::min(m_nFramesLeft, m_layout.rate);
    m_nFramesLeft -= frames;
    if (frames == 0)
    {
        piece.clear();
        return false;
    }
    if (!m_resampler)
    {
        piece.resize(frames);
        m_source->Read({reinterpret_cast<int16_t*>(piece.data()), frames * kCdFormat.nChannels});
        return true;
    }

    // Always a whole second, which is a whole number of frames at both rates: no rounding can add up.
    constexpr size_t kSlack = 16;
    // The zeros fill up a last piece that is shorter than a second.
    m_samples.assign(m_layout.rate * m_layout.channels, 0);
    m_source->Read(std::span(m_samples).first(frames * m_layout.channels));
    piece.resize(kCdRate + kSlack);
    const size_t given = m_resampler->Convert(AsChars<int16_t>(m_samples), AsChars<CdFrame>(piece)) / sizeof(CdFrame);
    // Up to 16 missing frames are accepted and filled with the last one given; this check also
    // keeps given - 1 within the piece.
    if (given + kSlack < kCdRate)
        ThrowWin32(ERROR_INVALID_DATA);
    std::fill(piece.begin() + given, piece.end(), piece[given - 1]);
    // Cuts off the slack and the padding: 24,000 frames left at 48 kHz become 22,050.
    piece.resize(CdFramesFor(frames, m_layout.rate));
    return true;
}
