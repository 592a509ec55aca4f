// The two diagnostic outputs, as TQ_OrvaneSDK.ini beside the module sets them.
#pragma once

#include "platform/handles.h"
#include "platform/lock.h"

#include <string>

/// A UTF-16 file that nobody else can open.
class CDiagFile
{
public:
    /// Leaves the file closed when it cannot be had.
    void Open(const std::wstring& name);

    /// Writes a text in one piece and unbuffered, so that a client's crash loses nothing. Errors are ignored.
    void Write(std::wstring_view text);

private:
    CLock m_lock;
    CHandle m_file;
};

/// Written while the module loads and only read afterwards. Each output goes to its file, the debugger, both or
/// neither.
struct DiagSettings
{
    static void Load() noexcept;

    static void WriteRecording(std::wstring_view text) noexcept;
    static void WriteTrace(std::wstring_view text) noexcept;

    static constexpr int maxTraceLevel = 5;
    static constinit inline bool recordingEnabled = false;
    static constinit inline bool recordingToDebugger = false;
    static constinit inline CDiagFile recordingFile;
    static constinit inline bool traceEnabled = false;
    static constinit inline bool traceToDebugger = false;
    static constinit inline CDiagFile traceFile;
};
