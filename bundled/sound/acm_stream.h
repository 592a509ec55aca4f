#pragma once

#include "platform/handles.h"

#include <mmreg.h>
#include <msacm.h>

#include <span>

constexpr WAVEFORMATEX PcmFormat(DWORD rate, WORD channels, WORD sampleSize)
{
    const WORD frameSize = channels * sampleSize;
    return {WAVE_FORMAT_PCM, channels, rate, rate * frameSize, frameSize, WORD(sampleSize * 8), 0};
}

/// A decoder or resampler of Windows' Audio Compression Manager. Failures throw a CException.
class CAcmStream
{
public:
    /// Fails with ERROR_NOT_SUPPORTED when no driver offers the conversion.
    CAcmStream(const WAVEFORMATEX& from, const WAVEFORMATEX& to);

    /// Converts the next piece and answers how many bytes it gave. The target must have room for all of them.
    size_t Convert(std::span<const char> source, std::span<char> target);

private:
    static void Close(HACMSTREAM stream) { acmStreamClose(stream, 0); }

    TUniqueHandle<HACMSTREAM, Close> m_stream;
    DWORD m_dwFlags = ACM_STREAMCONVERTF_START | ACM_STREAMCONVERTF_BLOCKALIGN;
};
