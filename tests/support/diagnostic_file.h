// The trace and the recording as the Linux side reads them, since Windows lets nobody else open them.
#pragma once

#include <string>

/// A file of the diagnostics, UTF-16 with Windows line ends.
class DiagnosticFile
{
public:
    explicit DiagnosticFile(std::string name) : m_name(std::move(name)) {}

    /// What the file has gained since the last look, in UTF-8. A line that does not end as a Windows line ends with
    /// "(bad end)".
    std::string Read();

private:
    const std::string m_name;
    size_t m_seen = 0;
};

/// A trace without what changes from run to run: times, addresses, resource figures and the system's texts.
std::string WithoutVaryingParts(std::string trace);
