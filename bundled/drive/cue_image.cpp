#include "drive/cue_image.h"

#include "common/boundary.h"
#include "platform/text.h"

namespace
{
constexpr size_t kLargestCueSheet = 4 << 20;
} // namespace

std::wstring CuePathOf(const std::wstring& imagePath)
{
    const size_t dot = imagePath.find_last_of(L".\\/");
    return imagePath.substr(0, dot != imagePath.npos && imagePath[dot] == L'.' ? dot : imagePath.npos) + L".cue";
}

CCueImage::CCueImage(const std::wstring& path, CueSheet sheet)
    : CAtomicFile(path), m_cuePath(CuePathOf(AbsolutePath(path))), m_cue(m_cuePath)
{
    const std::wstring image = AbsolutePath(path);
    if (lstrcmpiW(image.c_str(), m_cuePath.c_str()) == 0)
        ThrowWin32(ERROR_INVALID_NAME);
    sheet.file = ToAnsi(image.substr(image.rfind(L'\\') + 1), CP_UTF8);
    m_cue.Write(AsBytes(WriteCueSheet(sheet)));
}

void CCueImage::Commit()
{
    // Two files cannot be replaced in one step. The sheet goes first, because it is small enough to be put back.
    const auto earlier = IsFile(m_cuePath) ? std::optional(ReadWholeFile(m_cuePath, kLargestCueSheet)) : std::nullopt;
    m_cue.Commit();
    ScopeExit putBack(
        [&] { ResultOf([&] { earlier ? WriteWholeFile(m_cuePath, *earlier) : RemoveFile(m_cuePath); }); });
    CAtomicFile::Commit();
    putBack.Dismiss();
}
