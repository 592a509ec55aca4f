#include "model/audio/media_file.h"

#include "platform/exceptions.h"
#include "platform/text.h"

CMediaFile::CMediaFile(std::string_view ansiPath, DWORD recordSize) : MediaFileInfo{}
{
    size = recordSize;
    if (!StoreWhole(path, ansiPath) || kVideoGetFileInfo(this) <= 0)
        throw CException(E_FAIL);
}

CMediaFile::~CMediaFile()
{
    Quietly([this] { kVideoFreeFileInfo(this); });
}

DWORD CMediaFile::Seconds(DWORD from, DWORD to) const
{
    if (timeBase == 0)
        throw CException(E_FAIL);
    const DWORD range = to - from;
    return range / timeBase + (range % timeBase != 0);
}
