#pragma once

#include "common/file.h"
#include "cue/cue_sheet.h"

constexpr wchar_t kCueExtension[] = L".cue";

/// An image file of raw sectors that gets a cue sheet of the same base name. Without a Commit, or after one that
/// failed, an earlier image and its sheet stay as they were. Failures throw a CException.
class CCueImage final : public CAtomicFile
{
public:
    /// Names the image in the sheet. Fails with ERROR_INVALID_NAME for the path of the sheet itself.
    CCueImage(const std::wstring& path, CueSheet sheet);

    void Commit() override;

private:
    std::wstring m_cuePath;
    CAtomicFile m_cue;
};
