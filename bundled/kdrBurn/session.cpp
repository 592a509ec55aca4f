#include "kdrBurn/session.h"

#include "drive/disc_reader.h"
#include "engines/kdrBurn.h"
#include "kdrBurn/stored_form.h"
#include "platform/exceptions.h"
#include "platform/text.h"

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

void CSession::Stream(CJobProgress& progress, const PieceConsumer& consume) const
{
    CTransferBuffer output([&](std::span<const BYTE> piece) {
        consume(piece);
        progress.Advance(piece.size());
    });
    if (m_image)
        output.Append(*m_image, Size());
    else
    {
        CContentSink sink(output, m_base);
        m_layout.Write(sink);
    }
    output.Flush();
}

void CSession::Verify(CJobProgress& progress, const ReadBack& readBack) const
{
    std::vector<BYTE> written(kTransferSize);
    ULONGLONG offset = 0;
    Stream(progress, [&](std::span<const BYTE> piece) {
        readBack(offset, std::span(written).first(piece.size()));
        if (memcmp(written.data(), piece.data(), piece.size()) != 0)
            ThrowWin32(ERROR_CRC);
        offset += piece.size();
    });
}

void CSession::Stage(CJobProgress& progress)
{
    const char* const folder = kdrGetWorkingFolder();
    if (!folder)
        ThrowWin32(ERROR_PATH_NOT_FOUND);
    auto image = std::make_unique<CAtomicFile>(JoinPath(ToWide(folder), L"session.iso"));
    Stream(progress, [&](std::span<const BYTE> piece) { image->Write(piece); });
    m_image = std::move(image);
}
