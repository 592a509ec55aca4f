// Listening to a file or a track, and its length.
#include "engines/engine_text.h"
#include "model/audio/audio_track.h"
#include "model/data/media_data.h"
#include "model/device/burn_device_util.h"

namespace
{
/// The out-pointer of a duration may be null.
HRESULT ReturnDuration(DWORD* out, DWORD seconds) { return out ? Return(out, seconds) : S_OK; }

HRESULT ReturnFileDuration(DWORD* out, std::string_view ansiPath)
{
    const CMediaFile file(ansiPath);
    return ReturnDuration(out, file.Seconds(file.start, file.end));
}

std::string SourceOf(CMediaDataFile& file) { return ToAnsi(TextOf(file.Record().fileText)); }
} // namespace

STDMETHODIMP CBurnDeviceUtil::PlayAudioFile(BSTR path)
{
    EnginePath ansi;
    return WideToEngineAnsiPath(path, ansi) ? m_player->Play(ansi) : E_FAIL;
}

STDMETHODIMP CBurnDeviceUtil::PlayAudioData(IMediaDataFile* file)
{
    CMediaDataFile* item = ImplCast<CMediaDataFile>(file);
    return item ? m_player->Play(SourceOf(*item)) : E_FAIL;
}

STDMETHODIMP CBurnDeviceUtil::PlayAudioTrack(IAudioTrack* track)
{
    const CAudioTrack* item = ImplCast<CAudioTrack>(track);
    TrackRecord record;
    RETURN_IF_FAILED(item ? item->Read(record) : E_FAIL);
    // Only what the track keeps of its file, as on the disc and in the track's duration.
    return m_player->Play(FieldText(record.path), CAudioPlayer::Range{record.start, record.end});
}

STDMETHODIMP CBurnDeviceUtil::PauseAudio()
{
    m_player->Pause();
    return S_OK;
}

STDMETHODIMP CBurnDeviceUtil::StopAudio()
{
    m_player->Stop();
    return S_OK;
}

void CBurnDeviceUtil::OnAudioPlayEnd(HWND render)
{
    if (m_player->CloseOnEnd(render))
        m_callback.FeedbackMsg(MSG_AUDIO_PLAYSTOP, 0, nullptr);
}

STDMETHODIMP CBurnDeviceUtil::GetFileDuration(BSTR path, DWORD* seconds)
{
    EnginePath ansi;
    return WideToEngineAnsiPath(path, ansi) ? ReturnFileDuration(seconds, ansi) : E_FAIL;
}

STDMETHODIMP CBurnDeviceUtil::GetDuration(IMediaBase* media, DWORD* seconds)
{
    if (CMediaDataFile* file = ImplCast<CMediaDataFile>(media))
        return ReturnFileDuration(seconds, SourceOf(*file));

    const CAudioTrack* track = ImplCast<CAudioTrack>(media);
    TrackRecord record;
    RETURN_IF_FAILED(track ? track->Read(record) : E_FAIL);
    return ReturnDuration(seconds, CMediaFile(FieldText(record.path)).Seconds(record.start, record.end));
}
