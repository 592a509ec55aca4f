/*
 * Writes a job's blocks to an image file and makes them the disc's content only at the Commit. The
 * two factory functions stage what the change needs besides the image, such as a cue sheet or a
 * head, and then open the image. Blocks pass through Write, can be read back, and count once
 * Commit hands the new state to the store. A data track behind audio takes the same path, but is
 * framed into raw sectors first. Dropping a writer without a Commit discards what it staged.
 */
#include "drive/disc_writer.h"

#include "drive/disc_store.h"
#include "drive/raw_sector.h"
#include "formats/volume.h"
#include "platform/exceptions.h"
#include "platform/text.h"

using formats::kBlockSize;

namespace
{
/// Adds blocks to an image file as they come.
class CImageWriter : public CDiscWriter
{
public:
    /// `disc` is the disc before the new blocks, but already of its new kind.
    CImageWriter(const CDrive& drive, const Disc& disc, DWORD blocks) : m_drive(drive), m_disc(disc), m_nBlocks(blocks)
    {
    }

    ~CImageWriter() override
    {
        // The image is closed before Discard has to delete or shorten it, which an open handle
        // could prevent.
        m_image.reset();
        // What cannot be thrown away now goes when the drive is next looked at.
        Quietly([&] { CDiscStore(m_drive).Discard(); });
    }

    void Open(const std::wstring& path, CFile::Mode mode) { m_image.emplace(path, mode).Seek(Start()); }

    void Write(std::span<const BYTE> bytes) override
    {
        // Comparing with the room left cannot overflow, and as m_nWritten never exceeds Size(),
        // the difference cannot wrap.
        if (bytes.size() > Size() - m_nWritten)
            throw CException(E_UNEXPECTED);
        m_image->Write(bytes);
        m_nWritten += bytes.size();
    }

    void ReadBack(ULONGLONG offset, std::span<BYTE> buffer) const override
    {
        m_image->ReadAt(Start() + offset, buffer);
    }

    void Commit(Closure closure) override
    {
        // Too few bytes fail here, and so does a last block that CDataTrackWriter still holds
        // because it is not full.
        if (m_nWritten != Size())
            throw CException(E_UNEXPECTED);
        // From here on ReadBack must not be called, as it reads through m_image.
        m_image.reset();
        Disc disc = m_disc;
        disc.usedBlocks += m_nBlocks;
        disc.formatted = disc.medium->IsRandomWritable();
        // A CD-Extra disc has its two sessions and no more.
        disc.closure = disc.kind == DiscKind::Extra ? Closure::Closed : closure;
        CDiscStore(m_drive).Commit(disc);
    }

protected:
    const CFile& Image() const { return *m_image; }
    DWORD FirstBlock() const { return m_disc.usedBlocks; }

private:
    ULONGLONG Start() const { return ULONGLONG{FirstBlock()} * m_disc.BlockSize(); }
    ULONGLONG Size() const { return ULONGLONG{m_nBlocks} * m_disc.BlockSize(); }

    CDrive m_drive;
    Disc m_disc;
    DWORD m_nBlocks;
    std::optional<CFile> m_image;
    ULONGLONG m_nWritten = 0;
};

/// Frames data blocks as the raw sectors of the track behind an audio session.
class CDataTrackWriter : public CImageWriter
{
public:
    using CImageWriter::CImageWriter;

    void Write(std::span<const BYTE> bytes) override
    {
        // A piece may end inside a block, so the rest waits here for the next call. With blocks of
        // 2048 bytes, a piece of 3000 frames one block and leaves 952 bytes; a piece of 1096 then
        // completes the second.
        m_unframed.insert(m_unframed.end(), bytes.begin(), bytes.end());
        const size_t blocks = m_unframed.size() / kBlockSize;
        std::vector<BYTE> sectors(blocks * kRawSectorSize);
        for (size_t i = 0; i < blocks; ++i)
            EncodeSector(FirstBlock() + m_nFramed++, &m_unframed[i * kBlockSize], &sectors[i * kRawSectorSize]);
        m_unframed.erase(m_unframed.begin(), m_unframed.begin() + blocks * kBlockSize);
        CImageWriter::Write(sectors);
    }

    void ReadBack(ULONGLONG offset, std::span<BYTE> buffer) const override
    {
        ReadSectorData(Image(), ULONGLONG{FirstBlock()} * kBlockSize + offset, buffer);
    }

private:
    std::vector<BYTE> m_unframed;
    DWORD m_nFramed = 0;
};

void StageCueSheet(const CDiscStore& store, CueSheet sheet)
{
    sheet.file = ToAnsi(kRawImageName);
    CFile(store.Stage(kCueSheetName), CFile::kCreate).Write(AsBytes(WriteCueSheet(sheet)));
}
} // namespace

std::unique_ptr<CDiscWriter> CDiscWriter::ForNewDisc(const CDrive& drive, const Disc& blank, DWORD blocks,
                                                     const CueSheet* sheet)
{
    Disc disc = blank;
    disc.kind = !sheet ? DiscKind::Data : sheet->tracks.back().data ? DiscKind::Extra : DiscKind::Audio;
    const CDiscStore store(drive);
    store.Discard();
    // The writer exists before anything is staged, so that its destructor discards the staged
    // files if a later step throws.
    auto writer = std::make_unique<CImageWriter>(drive, disc, blocks);
    if (sheet)
        StageCueSheet(store, *sheet);
    writer->Open(store.Stage(sheet ? kRawImageName : kDataImageName), CFile::kCreate);
    return writer;
}

std::unique_ptr<CDiscWriter> CDiscWriter::ForSession(const CDrive& drive, const Disc& disc, DWORD blocks,
                                                     std::span<const BYTE> head)
{
    const CDiscStore store(drive);
    store.Discard();
    std::unique_ptr<CImageWriter> writer;
    if (disc.HasAudio())
    {
        Disc extra = disc;
        extra.kind = DiscKind::Extra;
        writer = std::make_unique<CDataTrackWriter>(drive, extra, blocks);
        CueSheet sheet = store.LoadCueSheet();
        if (sheet.tracks.size() == kMaxCdTracks)
            ThrowWin32(ERROR_DISK_FULL);
        sheet.tracks.push_back({.data = true, .start = disc.usedBlocks});
        StageCueSheet(store, sheet);
        head = {};
    }
    else
    {
        writer = std::make_unique<CImageWriter>(drive, disc, blocks);
    }
    // Staged even when empty, and before the image is opened: the pending head is what marks the
    // blocks behind the image's old end as an append that can still be undone.
    CFile(store.Stage(kHeadName), CFile::kCreate).Write(head);
    writer->Open(disc.imagePath, CFile::kUpdate);
    return writer;
}
