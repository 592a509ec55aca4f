// The bytes of one session: laid out once, then streamed as often as a job needs them.
#pragma once

#include "common/job.h"
#include "common/transfer_buffer.h"
#include "formats/session_writer.h"
#include "kdrBurn/compilation.h"

/// Each pass over the session advances a job's progress by Size.
class CSession
{
public:
    using ReadBack = std::function<void(ULONGLONG offset, std::span<BYTE> buffer)>;

    /// `base` is the disc that files without a source are read from. The compilation must outlive the session.
    CSession(const Compilation& compilation, DWORD firstBlock, std::optional<Disc> base);

    DWORD Blocks() const { return m_layout.Blocks(); }
    ULONGLONG Size() const { return ULONGLONG{Blocks()} * formats::kBlockSize; }
    formats::Bytes DiscHead() const { return m_layout.DiscHead(); }

    void Stream(CJobProgress& progress, const PieceConsumer& consume) const;

    /// Fails with ERROR_CRC when what was written differs from the session.
    void Verify(CJobProgress& progress, const ReadBack& readBack) const;

    /// Writes the session into a temporary image in the working folder, from which it is streamed from then on.
    void Stage(CJobProgress& progress);
    bool IsStaged() const { return m_image != nullptr; }

private:
    formats::CSessionWriter m_layout;
    std::optional<Disc> m_base;
    std::unique_ptr<CAtomicFile> m_image; // never committed, so it vanishes
};
