// What a copy is made from. Failures throw a CException.
#pragma once

#include "cue/cue_sheet.h"
#include "drive/drive.h"
#include "drive/recording.h"
#include "engines/kDiscDup.h"

class COriginal : public CRecording
{
public:
    /// Fails with ERROR_NO_DATA_DETECTED for a blank disc.
    static std::unique_ptr<COriginal> InDrive(const CDrive& drive);
    /// Fails with ERROR_DISK_CORRUPT for a damaged image.
    static std::unique_ptr<COriginal> InImage(const std::wstring& path);
    static std::unique_ptr<COriginal> InFolder(const std::wstring& path);

    ULONGLONG Size() const override { return m_nBlocks * BlockSize(); }
    ULONGLONG Blocks() const { return m_nBlocks; }
    DiscContent Content() const { return m_content; }
    /// With a sheet, the blocks are raw sectors.
    const std::optional<CueSheet>& Sheet() const { return m_sheet; }

    /// Whether replacing this file would change the original.
    virtual bool Includes(const std::wstring& file) const = 0;

protected:
    DWORD BlockSize() const;

    ULONGLONG m_nBlocks = 0;
    DiscContent m_content = DiscContent::Unknown;
    std::optional<CueSheet> m_sheet;
};
