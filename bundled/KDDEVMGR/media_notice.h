#pragma once

#include <windows.h>

#include <dbt.h>

/// Has WM_DEVICECHANGE for a drive's disc sent to the top-level windows of this process. Like the system's own
/// notices these arrive in order, whenever a window's thread dispatches messages; the caller does not wait.
void SendMediaNotice(int letter, WPARAM event);
