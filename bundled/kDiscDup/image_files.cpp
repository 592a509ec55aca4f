#include "kDiscDup/image_files.h"

#include "common/boundary.h"
#include "common/file.h"
#include "platform/text.h"

namespace
{
constexpr wchar_t kDataExtension[] = L".iso";
constexpr wchar_t kRawExtension[] = L".bin";
constexpr wchar_t kSheetExtension[] = L".cue";
constexpr size_t kMaxSheetSize = 4 << 20;

size_t StemLength(std::wstring_view path)
{
    const std::wstring_view name = LeafName(path);
    return path.size() - name.size() + std::min(name.rfind(L'.'), name.size());
}

bool HasExtension(const std::wstring& path, const wchar_t* extension)
{
    return _wcsicmp(path.c_str() + StemLength(path), extension) == 0;
}

std::wstring WithExtension(const std::wstring& path, const wchar_t* extension)
{
    return path.substr(0, StemLength(path)) + extension;
}

std::wstring ImageOf(const CueSheet& sheet, const std::wstring& sheetPath)
{
    return sheetPath.substr(0, sheetPath.size() - LeafName(sheetPath).size()) + ToWide(sheet.file, CP_UTF8);
}
} // namespace

std::pair<ImageFiles, std::optional<CueSheet>> FindImage(const std::wstring& path)
{
    const bool namesSheet = HasExtension(path, kSheetExtension);
    const std::wstring sheetPath = namesSheet ? path : WithExtension(path, kSheetExtension);
    if (namesSheet || (!HasExtension(path, kDataExtension) && IsFile(sheetPath)))
    {
        const std::optional<CueSheet> sheet = ParseCueSheet(ReadWholeFile(sheetPath, kMaxSheetSize));
        if (!sheet)
            ThrowWin32(ERROR_DISK_CORRUPT);
        if (const std::wstring image = ImageOf(*sheet, sheetPath); namesSheet || IsSameFile(image, path))
            return {{image, sheetPath}, sheet};
    }
    return {{path, {}}, std::nullopt};
}

ImageFiles NameImage(const std::wstring& path, bool rawSectors)
{
    if (HasExtension(path, rawSectors ? kDataExtension : kSheetExtension))
        ThrowWin32(ERROR_BAD_FILE_TYPE);
    if (!rawSectors)
        return ValueOr(ImageFiles{path, {}}, [&] { return FindImage(path).first; });
    if (HasExtension(path, kSheetExtension))
        return {WithExtension(path, kRawExtension), path};
    return {path, WithExtension(path, kSheetExtension)};
}
