// A project's list of tracks.
#include "cue/cue_sheet.h"
#include "kdrAudio/project.h"
#include "kdrAudio/track_record.h"

namespace
{
// A negative index turns into a huge size_t, so one comparison refuses both ends.
bool HasTrack(const KdaProject* project, int track) { return size_t(track) < project->tracks.size(); }
} // namespace

int kdaAddFileList(KdaProject* project, IkdrFileList* files, int, int)
{
    // All of them or none.
    const size_t before = project->tracks.size();
    // An exception from a bad file and a refused insertion both end up in `result`. If a project
    // has 3 tracks and the second file is bad, the list has grown to 4, is cut back to 3, and the
    // answer is 0.
    const HRESULT result = ResultOf([&] {
        for (int i = 0; i < files->GetCount(); ++i)
        {
            const TrackRecord record = MakeTrackRecord(files->GetAt(i));
            ThrowIfFailed(kdaInsertTrackData(project, project->tracks.size(), &record));
        }
    });
    if (FAILED(result))
        project->tracks.resize(before);
    return project->tracks.size() - before;
}

int kdaGetTrackCount(KdaProject* project) { return project->tracks.size(); }

HRESULT kdaGetTrackSize(KdaProject* project, int* lastTrack)
{
    // The index of the last track, not a count: -1 for an empty project.
    return ResultOf([&] { Required(lastTrack) = int(project->tracks.size()) - 1; });
}

HRESULT kdaGetTrackData(KdaProject* project, int track, TrackRecord* record)
{
    if (!HasTrack(project, track))
        return E_INVALIDARG;
    *record = project->tracks[track];
    return S_OK;
}

HRESULT kdaModifyTrackData(KdaProject* project, int track, const TrackRecord* record)
{
    // A refused record leaves the old one in place.
    if (!HasTrack(project, track) || !IsSound(*record))
        return E_INVALIDARG;
    project->tracks[track] = *record;
    return S_OK;
}

HRESULT kdaInsertTrackData(KdaProject* project, int track, const TrackRecord* record)
{
    std::vector<TrackRecord>& tracks = project->tracks;
    // An index equal to the count is valid here and appends, which is how kdaAddFileList uses it.
    if (size_t(track) > tracks.size() || !IsSound(*record))
        return E_INVALIDARG;
    // Checked before inserting, so a full list stays as it is.
    if (tracks.size() == kMaxCdTracks)
        return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    return ResultOf([&] { tracks.insert(tracks.begin() + track, *record); });
}

HRESULT kdaRemoveTrackData(KdaProject* project, int track)
{
    if (!HasTrack(project, track))
        return E_INVALIDARG;
    // The tracks behind it move down by one, so indexes that a caller holds for them no longer
    // fit.
    project->tracks.erase(project->tracks.begin() + track);
    return S_OK;
}

BOOL kdaDeleteTrack(KdaProject* project, int track) { return SUCCEEDED(kdaRemoveTrackData(project, track)); }
