#pragma once

#include "common/file.h"

#include <memory>

/// Gathers bytes into pieces of kTransferSize, so that many small files cost one write. Files are read straight into
/// it.
class CTransferBuffer
{
public:
    explicit CTransferBuffer(PieceConsumer consume) : m_consume(std::move(consume)) {}

    /// The part that is still free; never empty. Say with Filled how much of it was used.
    std::span<BYTE> Room() { return {m_bytes.get() + m_nUsed, kTransferSize - m_nUsed}; }

    void Filled(size_t count)
    {
        if ((m_nUsed += count) == kTransferSize)
            Flush();
    }

    void Append(std::span<const BYTE> bytes)
    {
        while (!bytes.empty())
        {
            const size_t count = std::min(bytes.size(), Room().size());
            memcpy(Room().data(), bytes.data(), count);
            bytes = bytes.subspan(count);
            Filled(count);
        }
    }

    /// The first `size` bytes of a file.
    void Append(const CFile& file, ULONGLONG size)
    {
        for (ULONGLONG offset = 0; offset < size;)
        {
            const std::span<BYTE> piece = Room().first(std::min<ULONGLONG>(Room().size(), size - offset));
            file.ReadAt(offset, piece);
            offset += piece.size();
            Filled(piece.size());
        }
    }

    void Flush()
    {
        if (m_nUsed > 0)
            m_consume({m_bytes.get(), std::exchange(m_nUsed, 0)});
    }

private:
    PieceConsumer m_consume;
    std::unique_ptr<BYTE[]> m_bytes = std::make_unique_for_overwrite<BYTE[]>(kTransferSize);
    size_t m_nUsed = 0;
};
