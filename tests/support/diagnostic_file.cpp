#include "support/diagnostic_file.h"

#include "support/host.h"

#include <utility>

std::string DiagnosticFile::Read()
{
    const std::string all = Host("iconv -f UTF-16 -t UTF-8 " + m_name + " | sed '/\\r$/!s/$/(bad end)/; s/\\r$//'");
    return all.substr(std::exchange(m_seen, all.size()));
}
