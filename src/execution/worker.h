#pragma once

#include <windows.h>

/// Starts the worker thread, which runs until the process ends, and answers the window that takes its packets.
/// Null when the thread or the window cannot be made.
HWND StartWorker();
