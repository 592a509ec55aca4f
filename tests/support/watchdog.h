// For calls that might never return.
#pragma once

#include <windows.h>

#include <functional>

/// Answers what the call answers, or ends the test program with exit code 3 when the call has not returned within a
/// minute: a hang fails rather than blocks.
HRESULT Returning(const std::function<HRESULT()>& call);
