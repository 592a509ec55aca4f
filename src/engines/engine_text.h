// Paths for engines that take ANSI text.
#pragma once

#include <windows.h>

using EnginePath = char[MAX_PATH];

/// Converts a path, or its short (8.3) form when the path itself does not survive the conversion.
/// False, with `ansi` unchanged, when neither does or the result does not fit.
bool WideToEngineAnsiPath(const wchar_t* path, EnginePath& ansi);
