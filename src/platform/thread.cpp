/*
 * Runs work on new threads and keeps window messages moving while a caller waits. RunOnOwnThread
 * starts its work through BeginThread, then stays in AtlWaitWithMessageLoop until that thread
 * ends. CWinThread::Start returns as soon as InitInstance has succeeded or the thread is over.
 * CWnd stores its address in its window, where WindowProc finds it to reach OnMessage.
 */
#include "platform/thread.h"

#include "platform/exceptions.h"
#include "platform/module.h"

#include <process.h>

#include <memory>

CHandle BeginThread(std::function<void()> work)
{
    using Work = std::function<void()>;
    struct Entry
    {
        static unsigned __stdcall Run(void* context) noexcept
        {
            (*std::unique_ptr<Work>(static_cast<Work*>(context)))();
            return 0;
        }
    };

    auto context = std::make_unique<Work>(std::move(work));
    CHandle thread(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Entry::Run, context.get(), 0, nullptr)));
    // From here the new thread owns the work and frees it in Run; after a failed start the
    // unique_ptr still does.
    if (thread)
        context.release();
    return thread;
}

void AtlWaitWithMessageLoop(HANDLE handle)
{
    std::optional<int> exitCode;
    DWORD state;
    while ((state = MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE)) ==
           WAIT_OBJECT_0 + 1)
    {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (message.message == WM_QUIT)
        {
            // Posted again here, it would wake the wait at once, over and over, so it is held
            // until the wait is over.
            exitCode = message.wParam;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Returning early would let RunOnOwnThread leave while its thread may still write to result.
    if (state == WAIT_FAILED)
        WaitForSingleObject(handle, INFINITE);
    if (exitCode)
        PostQuitMessage(*exitCode);
}

HRESULT RunOnOwnThread(const std::function<HRESULT()>& work)
{
    HRESULT result = E_FAIL;
    if (const CHandle thread = BeginThread([&] { result = Guarded(work); }))
        AtlWaitWithMessageLoop(thread.Get());
    return result;
}

bool CWnd::Create()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.lpszClassName = L"CWnd";
    RegisterClassW(&windowClass); // fails harmlessly from the second time on

    m_window = CWindowHandle(
        CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr, ModuleInstance(), nullptr));
    // Messages sent during CreateWindowExW come before this, find no object and get the default
    // handling.
    if (m_window)
        SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return bool(m_window);
}

LRESULT CALLBACK CWnd::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto self = reinterpret_cast<CWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const std::optional<LRESULT> result = self ? self->OnMessage(message, wParam, lParam) : std::nullopt;
    return result ? *result : DefWindowProcW(window, message, wParam, lParam);
}

bool CWinThread::Start()
{
    const CHandle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!started)
        return false;
    // The lambda holds a bare this, so the object must outlive the thread.
    const CHandle thread = BeginThread([this, event = started.Get()] {
        if (InitInstance())
        {
            SetEvent(event);
            for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
                DispatchMessageW(&message);
        }
        ExitInstance();
    });
    // When both are signaled the lower index wins, so a thread that initialized and quickly ended
    // still counts as started.
    const HANDLE outcomes[] = {started.Get(), thread.Get()};
    return thread && WaitForMultipleObjects(2, outcomes, FALSE, INFINITE) == WAIT_OBJECT_0;
}
