// An original that is an image already: a file of the client's, or the disc in a drive.
#include "common/boundary.h"
#include "common/source.h"
#include "drive/disc_reader.h"
#include "drive/disc_store.h"
#include "kDiscDup/content.h"
#include "kDiscDup/image_files.h"
#include "kDiscDup/original.h"

namespace
{
class CImageOriginal final : public COriginal
{
public:
    CImageOriginal(const ImageFiles& files, std::optional<CueSheet> sheet, DiscContent content)
        : m_image{files.image, CFile(files.image).Size()}, m_sheetPath(sheet ? files.sheet : L"")
    {
        m_sheet = std::move(sheet);
        m_content = content;
        m_nBlocks = (m_image.size + BlockSize() - 1) / BlockSize();
    }

    bool IsWhole() const { return m_nBlocks > (m_sheet ? m_sheet->tracks.back().start : 0) && m_image.size == Size(); }

    bool Includes(const std::wstring& file) const override
    {
        return IsSameFile(file, m_image.path) || IsSameFile(file, m_sheetPath);
    }

private:
    void Produce(const PieceConsumer& consume) const override
    {
        CTransferBuffer output(consume);
        CopySource(m_image, output);
        // An image that was put into a drive by hand may end within its last block.
        output.Append(std::vector<BYTE>(Size() - m_image.size));
        output.Flush();
    }

    Source m_image;
    std::wstring m_sheetPath;
};

/// A file system that is not known is copied all the same; one that is damaged or cut short is not.
DiscContent ContentOfDataImage(const std::wstring& path)
{
    const Disc image{
        .medium = nullptr, .capacity = 0, .kind = DiscKind::Data, .usedBlocks = MAXDWORD, .imagePath = path};
    std::optional<formats::Volume> volume;
    if (const HRESULT result = ResultOf([&] { volume = VolumeOn(image); }); result != CNotSupportedException().Result())
        ThrowIfFailed(result);
    return volume ? ContentOf(volume->root) : DiscContent::Unknown;
}
} // namespace

DWORD COriginal::BlockSize() const { return m_sheet ? kRawSectorSize : formats::kBlockSize; }

std::unique_ptr<COriginal> COriginal::InDrive(const CDrive& drive)
{
    const Disc disc = drive.LoadedDisc();
    if (disc.IsBlank())
        ThrowWin32(ERROR_NO_DATA_DETECTED);
    std::optional<CueSheet> sheet;
    if (disc.HasAudio())
        sheet = CDiscStore(drive).LoadCueSheet();
    return std::make_unique<CImageOriginal>(ImageFiles{disc.imagePath, disc.cuePath}, sheet, ContentOf(disc));
}

std::unique_ptr<COriginal> COriginal::InImage(const std::wstring& path)
{
    const auto [files, sheet] = FindImage(path);
    const DiscContent content = sheet ? DiscContent::Unknown : ContentOfDataImage(files.image);
    auto original = std::make_unique<CImageOriginal>(files, sheet, content);
    if (!original->IsWhole())
        ThrowWin32(ERROR_DISK_CORRUPT);
    return original;
}
