// Burning to an image file and to a drive. Whatever fails, the earlier image or disc stays until the last moment.
#include "drive/cue_image.h"
#include "drive/drive_job.h"
#include "kdrAudio/audio_session.h"
#include "kdrAudio/track_record.h"
#include "platform/text.h"

namespace
{
void WriteImage(const KdaProject& project, const std::wstring& path, IKDRCallBackEx* callback)
{
    // This must precede the opening of the image, since a track may be read from the very file
    // that is to be replaced.
    for (const TrackRecord& track : project.tracks)
        RefuseToOverwrite(track, path);
    CAudioSession session(project);
    CCueImage image(path, session.Sheet());

    CJobProgress progress(callback);
    BeginTask(callback);
    session.Check(FUNC_CHECK_FILE, progress);
    session.WriteImage(image, project.settings, progress);
    // Reached only when every sector has been written; a failure before it leaves by exception,
    // without a commit.
    image.Commit();
    progress.EndLastStage();
    progress.Announce(FUNC_DISC_OK);
}

// The job and the session are set up once and serve all copies, while the checks, the disc's
// preparation and the recording are repeated for each.
void BurnDiscs(const KdaProject& project, IKDRCallBackEx* callback)
{
    CDriveJob job(project.drive);
    CAudioSession session(project);
    CJobProgress progress(callback);

    // The SDK itself counts the copies of a CD-Extra disc, and the burning engine finishes each.
    const bool dataFollows = project.mixedSessions.has_value();
    BurnSettings settings = project.settings;
    if (dataFollows)
    {
        // The session is closed but the disc stays open, so that the data session can still be
        // added.
        settings.sessionClose = CLOSE_SESSION;
        settings.discClose = OPEN_DISC;
    }

    // A test makes one pass however many copies are asked for, and a count of zero or less still
    // gives one disc.
    const int copies = settings.writeTest || dataFollows ? 1 : std::max(settings.copies, 1);
    for (int copy = 0; copy < copies; ++copy)
    {
        // An ordinary project goes by the copy: none is asked for at copy 0, one at copy 1. A
        // CD-Extra project makes just one pass here, so the sessions begun by earlier calls decide
        // instead.
        if (project.mixedSessions.value_or(copy) > 0 && !settings.writeTest)
            job.AskForNextDisc(progress);
        BeginTask(callback);
        session.Check(FUNC_CHECK_DISC, progress);
        job.PrepareNewDisc(session.Sectors(), progress);
        session.Record(*job.WriteAudioDisc(session.Sectors(), session.Sheet()), settings, progress);
        if (!dataFollows)
            progress.Announce(FUNC_DISC_OK);
    }
}
} // namespace

HRESULT kdaPrepareMixedBurn(KdaProject* project, int)
{
    // Setting the count to zero also marks the project as CD-Extra, since an empty optional means
    // an ordinary audio CD.
    project->mixedSessions = 0;
    return S_OK;
}

HRESULT kdaBurnProject(KdaProject* project, IKDRCallBackEx* callback, int, int, int createThread)
{
    return Guarded([&] {
        // The copy must be taken before the count goes up: the first burn has to see 0 and the
        // second 1, or the first would already ask for another disc.
        const KdaProject snapshot = *project;
        if (project->mixedSessions)
            ++*project->mixedSessions;
        return RunJob(createThread, [&] {
            BurnDiscs(snapshot, callback);
            return S_OK;
        });
    });
}

HRESULT kdaWriteImageFile(KdaProject* project, const char* path, IKDRCallBackEx* callback, int, int, int)
{
    return ResultOf([&] { WriteImage(KdaProject(*project), ToWide(path), callback); });
}
