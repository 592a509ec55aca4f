#pragma once

#include "sound/sound_file.h"

#include <atomic>

class CWaveOutput;

/// Plays a file on a thread of its own and posts a notice when it reaches the end. Without a sound device it keeps
/// time silently. Positions count the file's frames. Failures throw a CException.
class CPreview
{
public:
    CPreview(const std::wstring& path, HWND render, HWND notify);
    ~CPreview() { Halt(); }

    void Play(uint32_t from, uint32_t end);
    /// Keeps the position. The thread never waits for a window, so any thread may wait for it.
    void Halt();
    uint32_t Position() const { return m_nPosition; }

private:
    void Run(uint32_t from, uint32_t end) noexcept;
    void PlayAloud(CWaveOutput& output, uint32_t from, uint32_t end);
    void KeepTime(uint32_t from, uint32_t end);
    bool IsHaltedWithin(DWORD milliseconds) const;

    const CSoundFile m_file;
    const HWND m_hRender, m_hNotify;
    const CHandle m_halt;
    CHandle m_thread;
    std::atomic<uint32_t> m_nPosition = 0;
};
