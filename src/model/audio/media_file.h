#pragma once

#include "engines/K32VIDEO.h"

#include <string_view>

/// What the media-file library knows of a file, for as long as the object lives.
class CMediaFile : public MediaFileInfo
{
public:
    /// Throws E_FAIL for a path that is too long and for a file that the library cannot read.
    explicit CMediaFile(std::string_view ansiPath, DWORD recordSize = 0);
    CMediaFile(const CMediaFile&) = delete;
    ~CMediaFile();

    /// The whole seconds, rounded up, that a range of positions takes. Throws E_FAIL for a file without a time base.
    DWORD Seconds(DWORD from, DWORD to) const;
};
