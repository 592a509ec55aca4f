#pragma once

#include <string>

/// Collects what any thread of this process hands to the debugger while the object lives. One at a time.
class DebugOutput
{
public:
    DebugOutput();
    DebugOutput(const DebugOutput&) = delete;
    ~DebugOutput();

    /// Everything since the last call.
    std::string Take();

private:
    void* m_handler;
};
