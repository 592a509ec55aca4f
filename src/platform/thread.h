// Threads and hidden windows.
#pragma once

#include "platform/handles.h"

#include <functional>
#include <optional>

/// Starts a thread on work that must not throw. No handle when the thread cannot be started.
CHandle BeginThread(std::function<void()> work);

/// Waits for a handle while dispatching this thread's window messages. A WM_QUIT is kept for the thread's own loop.
void AtlWaitWithMessageLoop(HANDLE handle);

/// Runs work on a thread of its own and answers its result; meanwhile this thread dispatches its messages.
/// E_FAIL when the thread cannot be started.
HRESULT RunOnOwnThread(const std::function<HRESULT()>& work);

/// A hidden top-level window.
class CWnd
{
public:
    bool Create();
    HWND Handle() const { return m_window.Get(); }

protected:
    ~CWnd() = default;

    /// The result for a message that the window handles; none leaves it to the system.
    virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept = 0;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CWindowHandle m_window;
};

/// A thread with a message loop.
class CWinThread
{
public:
    virtual ~CWinThread() = default;

    /// Starts the thread and waits for its InitInstance. After a failure the thread has ended.
    bool Start();

protected:
    virtual bool InitInstance() = 0;
    virtual void ExitInstance() = 0;
};
