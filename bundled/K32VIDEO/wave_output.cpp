#include "K32VIDEO/wave_output.h"

#include "platform/exceptions.h"

#include <algorithm>

CWaveOutput::CWaveOutput()
{
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &kCdFormat, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR)
        *m_device.Put() = device;
}

CWaveOutput::~CWaveOutput()
{
    if (m_device)
        waveOutReset(m_device.Get());
    for (Buffer& buffer : m_buffers)
        Unprepare(buffer);
}

bool CWaveOutput::Feed(CSoundReader& reader)
{
    for (Buffer& buffer : m_buffers)
    {
        if (buffer.IsQueued())
            continue;
        Unprepare(buffer);
        if (!reader.Read(buffer.frames))
            return std::ranges::any_of(m_buffers, &Buffer::IsQueued);

        const std::span<char> bytes = AsChars<CdFrame>(buffer.frames);
        buffer.header.lpData = bytes.data();
        buffer.header.dwBufferLength = bytes.size();
        if (waveOutPrepareHeader(m_device.Get(), &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR ||
            waveOutWrite(m_device.Get(), &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR)
            ThrowWin32(ERROR_WRITE_FAULT);
    }
    return true;
}

uint32_t CWaveOutput::FramesPlayed() const
{
    // A device that cannot count frames counts bytes.
    MMTIME time{TIME_SAMPLES, {}};
    waveOutGetPosition(m_device.Get(), &time, sizeof time);
    return time.wType == TIME_BYTES ? time.u.cb / sizeof(CdFrame) : time.u.sample;
}

void CWaveOutput::Unprepare(Buffer& buffer)
{
    if (buffer.header.dwFlags & WHDR_PREPARED)
        waveOutUnprepareHeader(m_device.Get(), &buffer.header, sizeof buffer.header);
    buffer.header = {};
}
