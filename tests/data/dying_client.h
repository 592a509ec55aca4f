// dying_client.exe WRITES die|fill PROJECT [burn IMAGE | save FILE]
//
// Loads a project file and burns or saves it. The burning engine's writes and renames are counted, and the one after
// the first WRITES either ends the process, half done, or finds the hard disk full. The exit code is the job's result.
#pragma once

#include <windows.h>

constexpr DWORD kDied = 0xDEAD;
