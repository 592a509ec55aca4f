/*
 * Streams a data session by running a prepared layout through a sink. The sink takes a file's
 * content from its source if it has one, and otherwise reads it from the base disc, without which
 * such a file makes the burn throw. Both ways end in one buffer that passes the bytes to the
 * consumer, flushed last for the remainder.
 */
#include "kdrBurn/session.h"

#include "common/transfer_buffer.h"
#include "drive/disc_reader.h"
#include "kdrBurn/stored_form.h"

namespace
{
class CContentSink final : public formats::SessionSink
{
public:
    CContentSink(CTransferBuffer& output, const std::optional<Disc>& base) : m_output(output)
    {
        if (base)
            m_base.emplace(*base);
    }

    void Write(formats::ByteView bytes) override { m_output.Append(bytes); }

    void WriteFile(const formats::Node& file) override
    {
        if (const Source* const source = SourceOf(file))
            Store(*source, m_output);
        else
            formats::ReadContent(m_base.value(), file, [this](formats::ByteView piece) { Write(piece); });
    }

private:
    CTransferBuffer& m_output;
    std::optional<CDiscReader> m_base;
};
} // namespace

CSession::CSession(const Compilation& compilation, DWORD firstBlock, std::optional<Disc> base)
    : m_layout(compilation.volume, firstBlock), m_base(std::move(base))
{
}

void CSession::Produce(const PieceConsumer& consume) const
{
    CTransferBuffer output(consume);
    CContentSink sink(output, m_base);
    m_layout.Write(sink);
    output.Flush();
}
