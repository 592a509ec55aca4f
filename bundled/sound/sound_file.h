#pragma once

#include "common/file.h"
#include "sound/sound_layout.h"

/// An open WAV or MP3 file. Its content decides which, not its name.
class CSoundFile final : public ByteSource
{
public:
    /// Fails with ERROR_BAD_FORMAT for a file of another kind and for a damaged one.
    explicit CSoundFile(const std::wstring& path);

    const SoundLayout& Layout() const { return m_layout; }

    uint64_t Size() const override { return m_file.Size(); }
    void Read(uint64_t offset, std::span<char> buffer) const override;

private:
    CFile m_file;
    SoundLayout m_layout;
};
