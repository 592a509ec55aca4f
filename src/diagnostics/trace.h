// The lines of the trace. A line starts with a tab for each level; those above the highest level are dropped.
#pragma once

#include <windows.h>

#include <string>

constexpr DWORD kNoDuration = 0xFFFFFFFF;

/// A long line is cut, but keeps its line end.
void WriteTraceLine(std::wstring_view text, int level);

/// The text with the time of day and a duration in milliseconds.
void WriteEnterLeaveLine(const std::wstring& text, int level, DWORD duration);

/// The process's window objects and memory.
void WriteResourceLine(int level);

void DumpHResult(const wchar_t* name, HRESULT value, int level);
