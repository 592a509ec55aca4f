// Other Windows programs that a test runs.
#pragma once

#include <windows.h>

#include <string>

/// Runs a program in a folder (relative to the test's own) and answers its exit code. It prints into program.log there.
DWORD RunProgram(std::wstring commandLine, const std::wstring& folder = L".");
