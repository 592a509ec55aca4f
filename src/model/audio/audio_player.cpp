#include "model/audio/audio_player.h"

#include "platform/module.h"

#include <utility>

constexpr int kRenderSize = 200;

// At process exit the library is gone already, so a preview that still plays is left alone.
CAudioPlayer::~CAudioPlayer()
{
    m_file.release();
    if (m_hRender)
        DestroyWindow(m_hRender);
}

HRESULT CAudioPlayer::Play(std::string_view ansiPath, std::optional<Range> range)
{
    const std::lock_guard lock(m_lock);
    if (m_file)
        Stop();
    // The parent is not told of its child: its thread may be waiting for this one.
    if (!IsWindow(m_hRender))
        m_hRender = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "STATIC", "", WS_CHILD, 0, 0, kRenderSize, kRenderSize,
                                    m_hNotify, nullptr, ModuleInstance(), nullptr);

    auto file = std::make_unique<CMediaFile>(ansiPath);
    if (kVideoPlayBegin(file.get(), m_hRender, m_hNotify, 0) <= 0)
        return E_FAIL;
    const Range played = range.value_or(Range{file->start, file->end});
    const int playing = kVideoPlayAction(file.get(), PlayAction::Play, played.start, played.end, 0, 0);
    if (playing <= 0)
    {
        kVideoPlayEnd(file.get(), 0);
        return E_FAIL;
    }
    m_nPlaying = playing;
    m_file = std::move(file);
    m_range = played;
    return S_OK;
}

void CAudioPlayer::Pause()
{
    const std::lock_guard lock(m_lock);
    if (!m_file)
        return;
    if (m_nPaused)
    {
        m_nPaused = kVideoPlayAction(m_file.get(), PlayAction::Play, m_range.start, m_range.end, m_dwPosition, 0) == 0;
        return;
    }
    m_nPaused = kVideoPlayAction(m_file.get(), PlayAction::Pause, 0, 0, 0, 0);
    kVideoPlayAction(m_file.get(), PlayAction::GetPosition, reinterpret_cast<UINT_PTR>(&m_dwPosition), 0, 0, 0);
}

void CAudioPlayer::Stop()
{
    const std::lock_guard lock(m_lock);
    if (m_file)
        kVideoPlayEnd(m_file.get(), 0);
    Close();
}

bool CAudioPlayer::CloseOnEnd(HWND render)
{
    const std::lock_guard lock(m_lock);
    if (render && render != m_hRender)
        return false;
    if (m_file)
        kVideoPlayAction(m_file.get(), PlayAction::Stop, 0, 0, 0, 0);
    Close();
    return true;
}

void CAudioPlayer::Close()
{
    m_file.reset();
    m_nPlaying = m_nPaused = 0;
    // Only its own thread can destroy a window. It is never kept, because it tells one preview's notice from another's.
    if (const HWND render = std::exchange(m_hRender, nullptr); render && !DestroyWindow(render))
        PostMessageW(render, WM_CLOSE, 0, 0);
}
