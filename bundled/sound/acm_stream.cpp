/*
 * Converts sound through one ACM stream that stays open for the object's life, so consecutive
 * calls of Convert continue the same sound. Each call offers the source in as many passes as the
 * driver needs and packs the results one behind the other in the target.
 */
#include "sound/acm_stream.h"

#include "platform/exceptions.h"

CAcmStream::CAcmStream(const WAVEFORMATEX& from, const WAVEFORMATEX& to)
{
    if (acmStreamOpen(m_stream.Put(), nullptr, const_cast<WAVEFORMATEX*>(&from), const_cast<WAVEFORMATEX*>(&to),
                      nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != MMSYSERR_NOERROR)
        throw CNotSupportedException();
}

size_t CAcmStream::Convert(std::span<const char> source, std::span<char> target)
{
    // A driver may take less than it is offered.
    size_t given = 0;
    while (!source.empty())
    {
        ACMSTREAMHEADER header{};
        header.cbStruct = sizeof header;
        header.pbSrc = reinterpret_cast<BYTE*>(const_cast<char*>(source.data()));
        header.cbSrcLength = source.size();
        header.pbDst = reinterpret_cast<BYTE*>(target.data() + given);
        header.cbDstLength = target.size() - given;
        if (acmStreamPrepareHeader(m_stream.Get(), &header, 0) != MMSYSERR_NOERROR)
            ThrowWin32(ERROR_INVALID_DATA);
        // Runs at the end of each pass and also when the conversion throws, while the header still
        // exists.
        const ScopeExit unprepare([&] { acmStreamUnprepareHeader(m_stream.Get(), &header, 0); });

        // A driver that takes nothing without reporting an error would keep this loop running
        // forever.
        if (acmStreamConvert(m_stream.Get(), &header, m_dwFlags) != MMSYSERR_NOERROR || header.cbSrcLengthUsed == 0)
            ThrowWin32(ERROR_INVALID_DATA);
        // Only the first successful conversion starts the stream; later ones must keep the
        // decoder's state.
        m_dwFlags &= ~ACM_STREAMCONVERTF_START;
        source = source.subspan(header.cbSrcLengthUsed);
        given += header.cbDstLengthUsed;
    }
    return given;
}
