#pragma once

#include "sound/sound_layout.h"

#include <algorithm>
#include <string>

/// Lets a parser look at many small pieces of a file for the price of few reads.
class CByteWindow
{
public:
    explicit CByteWindow(const ByteSource& file) : m_file(file), m_nSize(file.Size()) {}

    uint64_t Size() const { return m_nSize; }

    /// Shorter than asked only at the end of the file; valid until the next call.
    std::string_view At(uint64_t offset, size_t size)
    {
        if (offset >= m_nSize)
            return {};
        size = std::min<uint64_t>(size, m_nSize - offset);
        if (offset < m_nStart || offset + size > m_nStart + m_bytes.size())
        {
            m_bytes.resize(std::min<uint64_t>(std::max(size, kWindowSize), m_nSize - offset));
            m_file.Read(m_nStart = offset, m_bytes);
        }
        return std::string_view(m_bytes).substr(offset - m_nStart, size);
    }

private:
    static constexpr size_t kWindowSize = 64 << 10;

    const ByteSource& m_file;
    uint64_t m_nSize;
    uint64_t m_nStart = 0;
    std::string m_bytes;
};
