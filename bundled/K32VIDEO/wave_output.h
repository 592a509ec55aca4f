#pragma once

#include "sound/sound_reader.h"

/// The default sound device, fed with CD audio. It falls silent when the object dies.
class CWaveOutput
{
public:
    CWaveOutput();
    CWaveOutput(const CWaveOutput&) = delete;
    ~CWaveOutput();

    /// False where there is no device.
    explicit operator bool() const { return bool(m_device); }

    /// Hands the device as much as it has room for. False once everything has been played.
    bool Feed(CSoundReader& reader);
    uint32_t FramesPlayed() const;

private:
    struct Buffer
    {
        WAVEHDR header{};
        std::vector<CdFrame> frames;

        bool IsQueued() const { return (header.dwFlags & (WHDR_PREPARED | WHDR_DONE)) == WHDR_PREPARED; }
    };

    void Unprepare(Buffer& buffer);

    Buffer m_buffers[3];
    TUniqueHandle<HWAVEOUT, waveOutClose> m_device;
};
