// Burning to an image file and to a drive. Whatever fails, the earlier image or disc stays until the last moment.
//
// The SDK derives its percentage from the stages that it planned, so a stage outside that plan is never announced:
// such work is done within a neighbouring stage.
#include "kdrBurn/burn.h"

#include "drive/drive_job.h"
#include "kdrBurn/project.h"
#include "kdrBurn/session.h"
#include "platform/text.h"

namespace
{
/// Every source is checked as it is read. This finds a bad one before anything is written, when the client asks for
/// that, and always looks at the empty ones, which are never read.
void CheckSources(const Compilation& compilation, CJobProgress& progress)
{
    for (const auto& source : compilation.sources)
    {
        if (compilation.settings.checkSource || source->size == 0)
            RequireUnchanged(*source);
        if (compilation.settings.checkSource && source->size != 0)
            CSourceReader{*source};
        progress.Advance(1);
    }
}

/// The base disc in the drive where it was last seen, if the compilation takes files from it.
std::optional<Disc> FindBase(const Compilation& compilation)
{
    if (!compilation.needsBase)
        return std::nullopt;
    const Disc disc = CDrive::Get(compilation.base->drive).LoadedDisc();
    if (!compilation.base->Is(disc))
        ThrowWin32(ERROR_WRONG_DISK);
    return disc;
}

void WriteImage(const Compilation& compilation, const std::wstring& path, IKDRCallBackEx* callback)
{
    CJobProgress progress(callback);
    BeginTask(callback);

    progress.BeginStage(FUNC_CHECK_FILE, compilation.sources.size());
    const CSession session(compilation, 0, FindBase(compilation));
    CheckSources(compilation, progress);
    progress.EndStage();

    CAtomicFile image(path);
    session.WriteImage(image, compilation.settings, progress);
    image.Commit();
    progress.EndLastStage();
    progress.Announce(FUNC_DISC_OK);
}

class CDiscBurn
{
public:
    CDiscBurn(Compilation& compilation, IKDRCallBackEx* callback)
        : m_compilation(compilation), m_settings(compilation.settings), m_pCallback(callback), m_progress(callback),
          m_job(compilation.drive)
    {
    }

    void Run()
    {
        if (m_compilation.followsAudio)
            return BurnAfterAudio();

        const int copies = m_settings.writeTest ? 1 : std::max(m_settings.copies, 1);
        for (int copy = 1; copy <= copies; ++copy)
        {
            if (copy > 1)
                m_job.AskForNextDisc(m_progress);
            BurnCopy(copy < copies);
        }
    }

private:
    void BurnCopy(bool moreFollow)
    {
        BeginTask(m_pCallback);
        const Disc disc = BeginCheck();
        std::optional<BaseDisc>& base = m_compilation.base;
        if (disc.IsBlank() || !(base || m_compilation.continuesSpan))
            BurnNewDisc();
        else if (base && base->Is(disc))
            Append(disc, moreFollow);
        else
            ThrowWin32(ERROR_WRONG_DISK);

        // The files that the project took from its base disc lie in the same places only if this is that disc.
        if (base && !m_settings.writeTest && (!disc.IsBlank() || base->drive == 0))
        {
            const Disc burned = m_job.LoadedDisc();
            base.emplace(m_compilation.drive, burned, VolumeOn(burned).value());
        }
        m_progress.Announce(FUNC_DISC_OK);
    }

    Disc BeginCheck()
    {
        m_progress.BeginStage(FUNC_CHECK_DISC, m_compilation.sources.size());
        const Disc disc = m_job.LoadedDisc();
        CheckSources(m_compilation, m_progress);
        return disc;
    }

    void BurnNewDisc()
    {
        if (!m_whole)
            m_whole.emplace(m_compilation, 0, FindBase(m_compilation));
        m_progress.EndStage();
        m_job.PrepareNewDisc(m_whole->Blocks(), m_progress);
        m_whole->Record(*m_job.WriteDataDisc(m_whole->Blocks()), m_settings, m_progress);
    }

    void Append(const Disc& disc, bool moreFollow)
    {
        CSession session(m_compilation, disc.usedBlocks, disc);
        const auto writer = m_job.AppendDataSession(session.Blocks(), session.DiscHead());
        // Further copies go to blank discs, when this one, which holds the old files, has been put away.
        if (moreFollow)
            StageUnannounced(m_whole.emplace(m_compilation, 0, disc));
        m_progress.EndStage();
        session.Record(*writer, m_settings, m_progress);
    }

    /// The second half of a task that the audio engine began.
    void BurnAfterAudio()
    {
        const Disc disc = BeginCheck();
        CSession session(m_compilation, disc.usedBlocks, std::nullopt);
        if (m_settings.writeTest)
        {
            // The audio session was only tested too, so there is none to append to.
            if (session.Blocks() > disc.capacity)
                ThrowWin32(ERROR_DISK_FULL);
            m_progress.BeginStage(FUNC_RECORDING, session.Size());
            session.Stream(m_progress, [](std::span<const BYTE>) {});
            m_progress.EndStage();
        }
        else
        {
            if (disc.kind != DiscKind::Audio)
                ThrowWin32(ERROR_WRONG_DISK);
            const auto writer = m_job.AppendDataSession(session.Blocks());
            if (m_settings.useImage != DIRECT_CD)
                StageUnannounced(session);
            m_progress.EndStage();
            session.Record(*writer, m_settings, m_progress);
        }
        m_progress.Announce(FUNC_DISC_OK);
    }

    static void StageUnannounced(CSession& session)
    {
        CJobProgress silent(nullptr);
        session.Stage(silent);
    }

    Compilation& m_compilation;
    const BurnSettings& m_settings;
    IKDRCallBackEx* m_pCallback;
    CJobProgress m_progress;
    CDriveJob m_job;
    std::optional<CSession> m_whole; // all the content as a disc's first session
};
} // namespace

HRESULT BurnToDrive(KdrProject& project, Compilation& compilation, IKDRCallBackEx* callback, bool ownThread)
{
    const HRESULT result = RunJob(ownThread, [&] {
        CDiscBurn(compilation, callback).Run();
        return S_OK;
    });
    if (compilation.base)
        project.base = compilation.base;
    return result;
}

HRESULT kdrBurnProject(KdrProject* project, IKDRCallBackEx* callback, int, int, BOOL createThread, int)
{
    return Guarded([&] {
        const CDoorRelease door(project->drive);
        Compilation compilation = Compile(*project);
        return BurnToDrive(*project, compilation, callback, createThread);
    });
}

HRESULT kdrWriteImageFile(KdrProject* project, const char* path, IKDRCallBackEx* callback, int, int, int)
{
    return ResultOf([&] { WriteImage(Compile(*project), AbsolutePath(ToWide(path)), callback); });
}
