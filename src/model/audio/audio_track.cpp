/*
 * Reads and writes the properties of one track, whose data stays in the engine. A getter fetches
 * the whole record; a setter fetches it, changes one field and writes everything back.
 */
#include "model/audio/audio_track.h"

#include "model/audio/media_track_array.h"

// Looked up on each call, not stored, since removing or inserting a track shifts the positions of
// those behind it.
int CMediaTrack::GetIndex() const { return m_owner.IndexOf(this); }

HRESULT CAudioTrack::Read(Track& record) const
{
    record = {};
    return kdaGetTrackData(GetProjectHandle()->audio.Get(), GetIndex(), &record);
}

HRESULT CAudioTrack::Write(const Track& record) const
{
    // Changes are refused while the project is not idle; Read has no such check.
    RETURN_IF_FAILED(GetProjectHandle()->CheckIdle());
    return kdaModifyTrackData(GetProjectHandle()->audio.Get(), GetIndex(), &record);
}

HRESULT CAudioTrack::Get(CDTextField Track::*field, BSTR* text) const
{
    Track record;
    RETURN_IF_FAILED(Read(record));
    return ReturnText(text, FieldText(record.*field));
}

HRESULT CAudioTrack::Set(CDTextField Track::*field, BSTR text) const
{
    Track record;
    RETURN_IF_FAILED(Read(record));
    // A text that cannot be stored ends in E_FAIL before anything reaches the engine.
    return StoreWhole(record.*field, TextOf(text)) ? Write(record) : E_FAIL;
}

HRESULT CAudioTrack::Get(TrackEffect Track::*effect, VARIANT_BOOL* on) const
{
    Track record;
    RETURN_IF_FAILED(Read(record));
    return Return(on, VARIANT_BOOL((record.*effect).on));
}

HRESULT CAudioTrack::Set(TrackEffect Track::*effect, VARIANT_BOOL on) const
{
    Track record;
    RETURN_IF_FAILED(Read(record));
    (record.*effect).on = IsTrue(on);
    return Write(record);
}
