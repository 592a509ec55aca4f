#include "drive/recording.h"

#include "common/transfer_buffer.h"
#include "platform/exceptions.h"
#include "platform/text.h"

#include <vector>

void CRecording::Stream(CJobProgress& progress, const PieceConsumer& consume) const
{
    const auto pass = [&](std::span<const BYTE> piece) {
        consume(piece);
        progress.Advance(piece.size());
    };
    if (!m_image)
        return Produce(pass);

    CTransferBuffer output(pass);
    output.Append(*m_image, Size());
    output.Flush();
}

void CRecording::Stage(CJobProgress& progress, const std::wstring& folder)
{
    auto image = std::make_unique<CAtomicFile>(JoinPath(folder, L"image"));
    Stream(progress, [&](std::span<const BYTE> piece) { image->Write(piece); });
    m_image = std::move(image);
}

void CRecording::WriteImage(CFile& image, const BurnSettings& settings, CJobProgress& progress) const
{
    progress.BeginStage(FUNC_WRITE_DISCIMAGE_FILE, Size() * (settings.verify ? 2 : 1));
    Stream(progress, [&](std::span<const BYTE> piece) { image.Write(piece); });
    if (settings.verify)
        Verify(progress, std::bind_front(&CFile::ReadAt, &image));
}

void CRecording::Record(CDiscWriter& writer, const BurnSettings& settings, CJobProgress& progress)
{
    if (settings.useImage != DIRECT_CD && !m_image)
    {
        progress.BeginStage(FUNC_CREATE_UDFIMAGE, Size());
        Stage(progress);
        progress.EndStage();
    }

    progress.BeginStage(settings.writeTest ? FUNC_RECORDING_TEST : FUNC_RECORDING, Size());
    Stream(progress, [&](std::span<const BYTE> piece) { writer.Write(piece); });
    progress.EndStage();
    if (settings.writeTest)
        return;

    progress.BeginStage(FUNC_FINALIZING);
    if (settings.verify)
    {
        progress.EndStage();
        progress.BeginStage(FUNC_VERIFYING, Size());
        Verify(progress, std::bind_front(&CDiscWriter::ReadBack, &writer));
    }
    writer.Commit(ClosureOf(settings));
    progress.EndLastStage();
}

void CRecording::Verify(CJobProgress& progress, const ReadBack& readBack) const
{
    std::vector<BYTE> written;
    ULONGLONG offset = 0;
    Stream(progress, [&](std::span<const BYTE> piece) {
        written.resize(piece.size());
        readBack(offset, written);
        if (memcmp(written.data(), piece.data(), piece.size()) != 0)
            ThrowWin32(ERROR_CRC);
        offset += piece.size();
    });
}
