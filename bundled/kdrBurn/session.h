// The bytes of one data session: laid out once, then streamed as often as a job needs them.
#pragma once

#include "drive/recording.h"
#include "formats/session_writer.h"
#include "kdrBurn/compilation.h"

class CSession final : public CRecording
{
public:
    /// `base` is the disc that files without a source are read from. The compilation must outlive the session.
    CSession(const Compilation& compilation, DWORD firstBlock, std::optional<Disc> base);

    DWORD Blocks() const { return m_layout.Blocks(); }
    ULONGLONG Size() const override { return ULONGLONG{Blocks()} * formats::kBlockSize; }
    formats::Bytes DiscHead() const { return m_layout.DiscHead(); }

private:
    void Produce(const PieceConsumer& consume) const override;

    formats::CSessionWriter m_layout;
    std::optional<Disc> m_base;
};
