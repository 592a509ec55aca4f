/*
 * Works out which image and which cue sheet a client's path stands for. FindImage serves reading:
 * it parses the sheet and lets the sheet say where the sectors lie. NameImage serves writing: it
 * derives both names from one, and turns to FindImage only to learn which old sheet belongs to a
 * data target.
 */
#include "kDiscDup/image_files.h"

#include "common/boundary.h"
#include "drive/cue_image.h"
#include "platform/text.h"

namespace
{
constexpr wchar_t kDataExtension[] = L".iso";
constexpr wchar_t kRawExtension[] = L".bin";

std::wstring ImageOf(const CueSheet& sheet, const std::wstring& sheetPath)
{
    // A sheet names its image relative to its own folder, so "D:\x\a.cue" with the file "a.bin"
    // gives "D:\x\a.bin".
    return sheetPath.substr(0, sheetPath.size() - LeafName(sheetPath).size()) + ToWide(sheet.file, CP_UTF8);
}
} // namespace

std::pair<ImageFiles, std::optional<CueSheet>> FindImage(const std::wstring& path)
{
    const bool namesSheet = HasExtension(path, kCueExtension);
    const std::wstring sheetPath = namesSheet ? path : WithExtension(path, kCueExtension);
    if (namesSheet || (!HasExtension(path, kDataExtension) && IsFile(sheetPath)))
    {
        const std::optional<CueSheet> sheet = ParseCueSheet(ReadWholeFile(sheetPath, kMaxCueSheetSize));
        if (!sheet)
            ThrowWin32(ERROR_DISK_CORRUPT);
        // A sheet that merely lies beside the named file counts only if it leads back to that
        // file. Otherwise the path is taken for a data image without a sheet.
        if (const std::wstring image = ImageOf(*sheet, sheetPath); namesSheet || IsSameFile(image, path))
            return {{image, sheetPath}, sheet};
    }
    return {{path, {}}, std::nullopt};
}

ImageFiles NameImage(const std::wstring& path, bool rawSectors)
{
    if (HasExtension(path, rawSectors ? kDataExtension : kCueExtension))
        ThrowWin32(ERROR_BAD_FILE_TYPE);
    // A damaged sheet beside the target must not stop a new image, so a failed search falls back
    // to the bare path.
    if (!rawSectors)
        return ValueOr(ImageFiles{path, {}}, [&] { return FindImage(path).first; });
    if (HasExtension(path, kCueExtension))
        return {WithExtension(path, kRawExtension), path};
    return {path, WithExtension(path, kCueExtension)};
}
