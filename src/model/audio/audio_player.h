#pragma once

#include "model/audio/media_file.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

/// Plays one file at a time into a hidden window. The library tells the end to that window's parent.
class CAudioPlayer
{
public:
    explicit CAudioPlayer(HWND notificationWindow) : m_hNotify(notificationWindow) {}
    ~CAudioPlayer();

    /// Positions of a file, as the library counts them.
    struct Range
    {
        DWORD start, end;
    };

    /// The whole file, or the range that a track keeps of it.
    HRESULT Play(std::string_view ansiPath, std::optional<Range> range = {});

    /// Pauses, or resumes what is paused.
    void Pause();
    void Stop();

    /// After the library's notice that the file has ended. False, with nothing closed, for the late notice of a
    /// preview that has been stopped since.
    bool CloseOnEnd(HWND render);

    // The library's own answers.
    int Playing() const { return m_nPlaying; }
    int Paused() const { return m_nPaused; }

private:
    void Close();

    const HWND m_hNotify;
    std::recursive_mutex m_lock; // the end notice comes on the window's thread, whichever thread plays
    HWND m_hRender = nullptr;
    std::unique_ptr<CMediaFile> m_file;
    Range m_range{}; // of m_file
    std::atomic<int> m_nPlaying = 0;
    std::atomic<int> m_nPaused = 0;
    DWORD m_dwPosition = 0; // at the pause
};
