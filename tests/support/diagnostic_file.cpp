#include "support/diagnostic_file.h"

#include "support/host.h"

#include <regex>
#include <utility>

std::string DiagnosticFile::Read()
{
    const std::string all = Host("iconv -f UTF-16 -t UTF-8 " + m_name + " | sed '/\\r$/!s/$/(bad end)/; s/\\r$//'");
    return all.substr(std::exchange(m_seen, all.size()));
}

std::string WithoutVaryingParts(std::string trace)
{
    const std::pair<const char*, const char*> masks[] = {
        {R"(  \(time: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}(, duration: \d+\.\d{3})?\)\n)"
         R"(  ===> GDI Objects: \d+, USER Objects: \d+, VM Size\(Page File\): \d+ bytes, Page File free: \d+ bytes,)"
         R"( Mem: \d+ bytes, Mem free: \d+ bytes, Virtual: \d+ bytes, Virtual free: \d+ bytes\.)",
         ""},
        {R"((ReturnedValue   : \w+) \(.*\))", "$1"},
        {R"((: |" \()0x0(?!0000000)[0-9a-f]{7})", "$1ADDRESS"}};
    for (const auto& [pattern, replacement] : masks)
        trace = std::regex_replace(trace, std::regex(pattern), replacement);
    return trace;
}
