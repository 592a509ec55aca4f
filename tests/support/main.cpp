#include <gtest/gtest.h>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace
{
/// Wine ends a program whose exception nobody handles with exit code 0 when it cannot start its debugger, which
/// would count a crash as a pass.
LONG WINAPI EndAsFailed(EXCEPTION_POINTERS* exception)
{
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    char line[64];
    const int length = wsprintfA(line, "\nUnhandled exception 0x%08lx\n", code);
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, length, nullptr, nullptr);
    TerminateProcess(GetCurrentProcess(), code);
    return EXCEPTION_CONTINUE_SEARCH;
}
} // namespace

int main(int argc, char** argv)
{
    SetUnhandledExceptionFilter(EndAsFailed);
    _setmode(_fileno(stdout), _O_BINARY); // the output is read on Linux
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
