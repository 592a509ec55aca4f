// The engine's start, and a project's life and properties.
#include "kdrAudio/project.h"

#include "common/file.h"
#include "cue/cue_sheet.h"
#include "kdrAudio/track_record.h"
#include "platform/text.h"

KdaProject::KdaProject()
{
    // Everything not set here starts as zero, from the initialisers in the header.
    album.language = ENGLISH;
    settings.size = sizeof settings;
    settings.copies = 1;
    settings.underRun = TRUE;
    settings.sessionClose = CLOSE_SESSION;
}

HRESULT kdaInit(int) { return S_OK; }

// The folder itself is asked of the burning engine, which the SDK gives it to first.
BOOL kdaSetWorkingFolder(const char* folder)
{
    // A missing name and a failed lookup both count as no folder.
    return folder && ValueOr(false, [&] { return IsFolder(ToWide(folder)); });
}

HRESULT kdaCreateProject(KdaProject** project, int type, int drive, int)
{
    // Checked before anything is allocated, so a refused call leaves the client's pointer alone.
    if (type != ORVANPROJECT_TYPE_AUDIO || drive < 0)
        return E_INVALIDARG;
    return ResultOf([&] {
        *project = new KdaProject;
        (*project)->drive = drive;
    });
}

// The client's pointer is cleared as well, so releasing the same variable twice does no harm.
void kdaReleaseProject(KdaProject** project) { delete std::exchange(*project, nullptr); }

int kdaGetProjectType(KdaProject*) { return ORVANPROJECT_TYPE_AUDIO; }

// No call reads the mark.
void kdaProjectSetModified(KdaProject*, BOOL) {}

HRESULT kdaGetDiscCDText(KdaProject* project, BOOL* on, AlbumCDText* album)
{
    *on = project->cdText;
    *album = project->album;
    return S_OK;
}

HRESULT kdaSetDiscCDText(KdaProject* project, BOOL on, const AlbumCDText* album)
{
    project->cdText = on;
    // The whole record is replaced, language included, so texts from an earlier call do not
    // linger.
    project->album = *album;
    return S_OK;
}

BOOL kdaGetDiscTitle(KdaProject* project, wchar_t* title, int size)
{
    // The size counts the terminator too: a title of 5 characters needs room for 6. A smaller
    // buffer is left untouched.
    if (size <= int(project->title.size()))
        return FALSE;
    std::copy_n(project->title.c_str(), project->title.size() + 1, title);
    return TRUE;
}

BOOL kdaSetDiscTitle(KdaProject* project, const wchar_t* title)
{
    // A longer one the SDK could not read back.
    const std::wstring_view text = title ? title : L"";
    // Less than MAX_PATH leaves room for the terminator, so the longest title has 259 characters.
    // A longer one leaves the old title in place.
    return text.size() < MAX_PATH && SUCCEEDED(ResultOf([&] { project->title = text; }));
}

// Each track is rounded up to whole sectors before adding, as in CAudioSession, so the estimate
// agrees with the size of the burn. Adding up bytes and rounding once could come out smaller.
ULONGLONG kdaEstimateSize(KdaProject* project)
{
    ULONGLONG sectors = 0;
    for (const TrackRecord& track : project->tracks)
        sectors += SectorsOf(track);
    return sectors * kRawSectorSize;
}

HRESULT kdaSetDrive(KdaProject* project, int drive)
{
    if (drive < 0)
        return E_INVALIDARG;
    project->drive = drive;
    return S_OK;
}

BOOL kdaGetProjectSettings(KdaProject* project, BurnSettings* settings)
{
    *settings = project->settings;
    return TRUE;
}

BOOL kdaSetProjectSettings(KdaProject* project, const BurnSettings* settings)
{
    // The settings are taken over unchecked; BurnDiscs copes with a copy count below one when it
    // burns.
    project->settings = *settings;
    return TRUE;
}
