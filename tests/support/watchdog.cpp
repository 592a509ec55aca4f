/*
 * Makes the call on the caller's own thread while a second thread waits for an event that marks
 * its return.
 */
#include "support/watchdog.h"

#include "platform/thread.h"

#include <cstdio>

HRESULT Returning(const std::function<HRESULT()>& call)
{
    constexpr DWORD kLongest = 60'000;
    const CHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const CHandle watchdog = BeginThread([&] {
        if (WaitForSingleObject(done.Get(), kLongest) != WAIT_TIMEOUT)
            return;
        fputs("A call has not returned within a minute.\n", stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    });
    const HRESULT result = call();
    SetEvent(done.Get());
    // The thread uses the local event by reference, so it must end before this returns.
    WaitForSingleObject(watchdog.Get(), INFINITE);
    return result;
}
