/*
 * Lays a project's tracks out as one run of raw sectors and describes them in a cue sheet. The
 * constructor opens the sources and fixes each start, so size and sheet are known before any sound
 * is rendered. Check then prepares the renderers, and Produce streams them in the same order,
 * which keeps the data in step with the sheet.
 */
#include "kdrAudio/audio_session.h"

#include "kdrAudio/text_fields.h"
#include "kdrAudio/track_record.h"
#include "platform/text.h"

namespace
{
CdText CdTextOf(const KdaProject& project, const auto& record)
{
    CdText text;
    if (project.cdText)
        ForEachText(record, [&](auto& field, auto member) { text.*member = ToAnsi(FieldText(field), CP_UTF8); });
    return text;
}
} // namespace

CAudioSession::CAudioSession(const KdaProject& project)
{
    if (project.tracks.empty())
        ThrowWin32(ERROR_EMPTY);
    for (const TrackRecord& track : project.tracks)
    {
        m_tracks.emplace_back(track);
        // The start is the sum of the tracks before it: after tracks of 300 and 200 sectors, the
        // third starts at 500.
        m_sheet.tracks.push_back({.start = uint32_t(m_nSectors), .text = CdTextOf(project, track)});
        m_nSectors += SectorsOf(track);
    }
    // The data session of a CD-Extra disc is a track too.
    if (m_nSectors > kMaxCueSectors || m_tracks.size() + project.mixedSessions.has_value() > kMaxCdTracks)
        ThrowWin32(ERROR_DISK_FULL);

    m_sheet.text = CdTextOf(project, project.album);
    if (m_sheet.HasCdText())
        m_sheet.language = project.album.language;
}

void CAudioSession::Check(int function, CJobProgress& progress)
{
    // The total is added up first, because the stage needs it before the first track reports
    // progress.
    ULONGLONG work = 0;
    for (const CTrackRenderer& track : m_tracks)
        work += track.PreparationSize();
    progress.BeginStage(function, work);
    for (CTrackRenderer& track : m_tracks)
        track.Prepare(progress);
    progress.EndStage();
}

void CAudioSession::Produce(const PieceConsumer& consume) const
{
    static constexpr BYTE kSilence[kRawSectorSize] = {};
    for (const CTrackRenderer& track : m_tracks)
    {
        track.Render(consume);
        // A track that ends 2000 bytes into a sector of 2352 gets 352 bytes of silence; one that
        // ends on a boundary gets none.
        if (const size_t used = track.Size() % kRawSectorSize)
            consume(std::span(kSilence).subspan(used));
    }
}
