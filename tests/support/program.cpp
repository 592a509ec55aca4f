/*
 * Starts a child process whose output and errors both go to a log file in the given folder, waits
 * without limit for its end and returns its exit code.
 */
#include "support/program.h"

#include "platform/handles.h"
#include "support/sdk_test.h"

DWORD RunProgram(std::wstring commandLine, const std::wstring& folder)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const CHandle log(CreateFileW((folder + L"\\program.log").c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = log.Get();
    PROCESS_INFORMATION started;
    // The child can write to the log only because its handle is inheritable and handle inheritance
    // is TRUE here. CreateProcessW may modify the command line, hence the by-value string.
    Require(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                           FullPath(folder).c_str(), &startup, &started)
                ? S_OK
                : LastErrorResult());
    const CHandle process(started.hProcess), thread(started.hThread);
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD exitCode;
    GetExitCodeProcess(process.Get(), &exitCode);
    return exitCode;
}
