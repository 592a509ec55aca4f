/*
 * Builds a track record, either from a file's path or from a project's track, and has the audio
 * engine save it to the target with the manager's own save settings.
 */
#include "model/audio/audio_convert_mgr.h"

#include "engines/engine_text.h"
#include "model/audio/audio_track.h"
#include "model/audio/media_file.h"

STDMETHODIMP CAudioConvertMgr::ConvertFile(BSTR source, BSTR target)
{
    TrackRecord record{};
    record.size = sizeof record;
    if (!WideToEngineAnsiPath(source, record.path))
        return E_FAIL;
    {
        // The inner block ends this object's life before the engine is given the same path; only
        // the bounds are kept, so the whole file is converted.
        const CMediaFile file(record.path, sizeof(MediaFileInfo));
        record.start = file.start;
        record.end = file.end;
    }
    return Convert(record, target);
}

STDMETHODIMP CAudioConvertMgr::ConvertToFile(IMediaBase* track, BSTR target)
{
    const CAudioTrack* source = ImplCast<CAudioTrack>(track);
    TrackRecord record;
    RETURN_IF_FAILED(source ? source->Read(record) : E_FAIL);
    return Convert(record, target);
}

HRESULT CAudioConvertMgr::Convert(const TrackRecord& record, BSTR target)
{
    return kdaSaveAudio(&record, &m_saveData->ForAudioConversion(), ToAnsi(TextOf(target)).c_str(), &m_callback);
}
