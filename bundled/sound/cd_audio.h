// Sound as a CD holds it, and as conversion writes it: 44.1 kHz, 16 bits, stereo.
#pragma once

#include "sound/acm_stream.h"

#include <cstdint>

struct CdFrame
{
    int16_t left, right;
};

constexpr uint32_t kCdRate = 44'100;
constexpr WAVEFORMATEX kCdFormat = PcmFormat(kCdRate, 2, sizeof(int16_t));

/// How many frames a sound of another rate becomes.
constexpr uint64_t CdFramesFor(uint32_t frames, uint32_t rate)
{
    return (uint64_t{frames} * kCdRate + rate - 1) / rate;
}

/// What precedes the frames in a WAV file.
struct WavHeader
{
    static constexpr uint32_t kMaxDataSize = UINT32_MAX - 44;

    explicit WavHeader(uint32_t bytes) : dataSize(bytes) { riffSize += bytes; }

    char riff[4] = {'R', 'I', 'F', 'F'};
    uint32_t riffSize = 36;
    char waveFormat[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    uint32_t formatSize = sizeof format;
    PCMWAVEFORMAT format = {
        {WAVE_FORMAT_PCM, kCdFormat.nChannels, kCdRate, kCdFormat.nAvgBytesPerSec, kCdFormat.nBlockAlign},
        kCdFormat.wBitsPerSample};
    char data[4] = {'d', 'a', 't', 'a'};
    uint32_t dataSize;
};
static_assert(sizeof(WavHeader) == 44);
