#include "K32VIDEO/preview.h"

#include "K32VIDEO/wave_output.h"
#include "engines/K32VIDEO.h"
#include "platform/exceptions.h"
#include "platform/thread.h"

#include <algorithm>

namespace
{
constexpr DWORD kTickMilliseconds = 20;
} // namespace

CPreview::CPreview(const std::wstring& path, HWND render, HWND notify)
    : m_file(path), m_hRender(render), m_hNotify(notify), m_halt(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    if (!m_halt)
        ThrowLastError();
}

void CPreview::Play(uint32_t from, uint32_t end)
{
    if (from > end || end > m_file.Layout().frames)
        throw CException(E_INVALIDARG);
    Halt();
    ResetEvent(m_halt.Get());
    m_nPosition = from;
    m_thread = BeginThread([=, this] { Run(from, end); });
    if (!m_thread)
        throw CMemoryException();
}

void CPreview::Halt()
{
    SetEvent(m_halt.Get());
    if (m_thread)
        WaitForSingleObject(m_thread.Get(), INFINITE);
    m_thread.Reset();
}

void CPreview::Run(uint32_t from, uint32_t end) noexcept
{
    // A file or a device that fails on the way ends the preview early.
    Guarded([&] {
        if (CWaveOutput output; output)
            PlayAloud(output, from, end);
        else
            KeepTime(from, end);
        return S_OK;
    });
    if (!IsHaltedWithin(0))
        PostMessageW(m_hNotify, WM_COMMAND, MAKEWPARAM(0, kPlayEndedNotice), reinterpret_cast<LPARAM>(m_hRender));
}

void CPreview::PlayAloud(CWaveOutput& output, uint32_t from, uint32_t end)
{
    CSoundReader reader(m_file, from, end);
    while (output.Feed(reader) && !IsHaltedWithin(kTickMilliseconds))
        m_nPosition = std::min<uint64_t>(from + uint64_t{output.FramesPlayed()} * m_file.Layout().rate / kCdRate, end);
}

void CPreview::KeepTime(uint32_t from, uint32_t end)
{
    const ULONGLONG started = GetTickCount64();
    while (m_nPosition < end && !IsHaltedWithin(kTickMilliseconds))
        m_nPosition = std::min<uint64_t>(from + (GetTickCount64() - started) * m_file.Layout().rate / 1000, end);
}

bool CPreview::IsHaltedWithin(DWORD milliseconds) const
{
    return WaitForSingleObject(m_halt.Get(), milliseconds) != WAIT_TIMEOUT;
}
