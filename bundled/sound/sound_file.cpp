/*
 * Opens a sound file and keeps the layout found by the first parser that accepts it, WAV before
 * MP3; the parsers read through this same object, so m_file must be open by then.
 */
#include "sound/sound_file.h"

#include "platform/exceptions.h"

CSoundFile::CSoundFile(const std::wstring& path) : m_file(path)
{
    std::optional<SoundLayout> layout = ReadWavLayout(*this);
    if (!layout)
        layout = ReadMp3Layout(*this);
    if (!layout)
        ThrowWin32(ERROR_BAD_FORMAT);
    m_layout = *layout;
}

void CSoundFile::Read(uint64_t offset, std::span<char> buffer) const
{
    m_file.ReadAt(offset, {reinterpret_cast<BYTE*>(buffer.data()), buffer.size()});
}
