#include "drive/cue_image.h"

#include "common/boundary.h"
#include "platform/text.h"

CCueImage::CCueImage(const std::wstring& path, CueSheet sheet)
    : CAtomicFile(path), m_cuePath(WithExtension(AbsolutePath(path), kCueExtension)), m_cue(m_cuePath)
{
    const std::wstring image = AbsolutePath(path);
    if (HasExtension(image, kCueExtension))
        ThrowWin32(ERROR_INVALID_NAME);
    sheet.file = ToAnsi(LeafName(image), CP_UTF8);
    m_cue.Write(AsBytes(WriteCueSheet(sheet)));
}

void CCueImage::Commit()
{
    // Two files cannot be replaced in one step. The sheet goes first, because it is small enough to be put back.
    const auto earlier = IsFile(m_cuePath) ? std::optional(ReadWholeFile(m_cuePath, kMaxCueSheetSize)) : std::nullopt;
    m_cue.Commit();
    ScopeExit putBack(
        [&] { ResultOf([&] { earlier ? WriteWholeFile(m_cuePath, *earlier) : RemoveFile(m_cuePath); }); });
    CAtomicFile::Commit();
    putBack.Dismiss();
}
