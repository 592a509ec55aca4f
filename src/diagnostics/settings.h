// The two diagnostic outputs, as TQ_OrvaneSDK.ini beside the module sets them.
#pragma once

#include "platform/handles.h"
#include "platform/lock.h"

#include <string>

/// A UTF-16 file that nobody else can open, the debugger, both or neither.
class CDiagOutput
{
public:
    /// Answers whether the section switches the output on.
    bool Open(const std::wstring& settingsPath, const wchar_t* section, const SYSTEMTIME& startTime);

    /// Writes a text in one piece and unbuffered, so that a client's crash loses nothing. Errors are ignored.
    void Write(std::wstring_view text) noexcept;

private:
    CLock m_lock;
    CHandle m_file;
    bool m_bToDebugger = false;
};

/// Written while the module loads and only read afterwards.
struct DiagSettings
{
    static void Load() noexcept;

    static constexpr int maxTraceLevel = 5;
    static constinit inline bool recordingEnabled = false;
    static constinit inline bool traceEnabled = false;
    static constinit inline CDiagOutput recording;
    static constinit inline CDiagOutput trace;
};
