#pragma once

#include "sound/cd_audio.h"
#include "sound/pcm_source.h"

#include <vector>

/// Streams a range of a file as CD audio; what is CD audio already comes bit for bit. Failures throw a CException.
class CSoundReader
{
public:
    /// The range counts the file's own frames. The file must outlive the reader.
    CSoundReader(const CSoundFile& file, uint32_t start, uint32_t end);

    /// Gives the next second, or what is left of the CdFramesFor the range. False, with an empty piece, at the end.
    bool Read(std::vector<CdFrame>& piece);

private:
    const SoundLayout m_layout;
    uint32_t m_nFramesLeft;
    std::unique_ptr<CPcmSource> m_source;
    std::optional<CAcmStream> m_resampler;
    std::vector<int16_t> m_samples;
};
