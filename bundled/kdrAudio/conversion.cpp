// Saving a track as a WAV file.
#include "kdrAudio/track_record.h"
#include "kdrAudio/track_renderer.h"
#include "platform/exceptions.h"
#include "platform/text.h"

#include <TQ_OrvaneSDK.h>

// The settings choose nothing: WAV in CD quality is the one format that the media-file library accepts.
HRESULT kdaSaveAudio(const TrackRecord* track, const SaveFileInfo*, const char* target, IKDRCallBackEx* callback)
{
    return Guarded([&] {
        const std::wstring path = ToWide(target);
        RefuseToOverwrite(*track, path);
        CTrackRenderer renderer(*track);
        if (renderer.Size() > WavHeader::kMaxDataSize)
            return HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);

        CAtomicFile file(path);
        const WavHeader header(renderer.Size());
        file.Write({reinterpret_cast<const BYTE*>(&header), sizeof header});

        CJobProgress progress(callback);
        progress.BeginStage(FUNC_SAVEAUDIO, renderer.PreparationSize() + renderer.Size());
        renderer.Prepare(progress);
        renderer.Render([&](std::span<const BYTE> bytes) {
            file.Write(bytes);
            progress.Advance(bytes.size());
        });
        file.Commit();
        progress.EndLastStage();
        return S_OK;
    });
}
