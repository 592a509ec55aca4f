// Copying an original to a drive or an image. Whatever fails, the target stays as it was until the last moment.
#include "common/boundary.h"
#include "drive/cue_image.h"
#include "drive/drive_job.h"
#include "kDiscDup/content.h"
#include "kDiscDup/image_files.h"
#include "kDiscDup/original.h"
#include "platform/text.h"

namespace
{
// An empty field is refused here, before AbsolutePath could make a path of it.
std::wstring PathIn(const char (&field)[MAX_PATH])
{
    if (FieldText(field).empty())
        throw CException(E_INVALIDARG);
    return AbsolutePath(ToWide(FieldText(field)));
}

// One copy job from check to last disc, run once by Run. The original is opened once and serves
// every copy, while all progress passes through OnStage and OnPercent, which hold back the stages
// that the SDK did not plan.
class CCopy
{
public:
    explicit CCopy(const CopyJob& job)
        : m_job(job), m_sourceDoor(job.sourceDrive), m_targetDoor(job.targetDrive),
          m_progress(std::bind_front(&CCopy::OnStage, this), std::bind_front(&CCopy::OnPercent, this))
    {
    }

    void Run()
    {
        // The target must come first, because IsInOneDrive asks it whether the source letter is
        // its own. If so, m_source stays empty and one CDriveJob serves both roles.
        if (m_job.targetDrive != 0)
            m_target.emplace(m_job.targetDrive);
        if (m_job.sourceDrive != 0 && !IsInOneDrive())
            m_source.emplace(m_job.sourceDrive);

        BeginCheck();
        m_pOriginal = OpenOriginal();
        RefuseConversion(m_pOriginal->Content(), (m_job.plusVrToVideo ? CONVERT_PLUS_VR2VIDEO : 0) |
                                                     (m_job.minusVrToVideo ? CONVERT_MINUS_VR2VIDEO : 0));
        m_target ? CopyToDrive() : CopyToImage();
    }

private:
    bool IsInOneDrive() const { return m_target && m_target->Drive().HasLetter(m_job.sourceDrive); }

    // A source drive takes precedence over sourcePath, which is read only when the drive is 0.
    std::unique_ptr<COriginal> OpenOriginal() const
    {
        if (m_job.sourceDrive != 0)
            return COriginal::InDrive(CDrive::Get(m_job.sourceDrive));
        if (m_job.sourceIsFolder)
            return COriginal::InFolder(PathIn(m_job.sourcePath));
        return COriginal::InImage(PathIn(m_job.sourcePath));
    }

    // Writing over a file that the original is read from would destroy it halfway, so the image
    // and its sheet are both compared before anything is written.
    void RequireApartFromOriginal(const ImageFiles& target) const
    {
        if (m_pOriginal->Includes(target.image) || m_pOriginal->Includes(target.sheet))
            ThrowWin32(ERROR_SHARING_VIOLATION);
    }

    void BeginCheck()
    {
        // Without it, the SDK would take the check for a late step of the copy before.
        m_progress.Announce(FUNC_BEGIN_TASK);
        m_progress.BeginStage(FUNC_CHECK_DISC);
    }

    void CopyToImage()
    {
        const std::optional<CueSheet>& sheet = m_pOriginal->Sheet();
        const ImageFiles files = NameImage(PathIn(m_job.imagePath), sheet.has_value());
        RequireApartFromOriginal(files);
        const std::unique_ptr<CAtomicFile> image =
            sheet ? std::make_unique<CCueImage>(files.image, *sheet) : std::make_unique<CAtomicFile>(files.image);
        m_progress.EndStage();

        m_pOriginal->WriteImage(*image, {}, m_progress);
        if (m_job.sourceDrive == 0)
        {
            m_progress.EndStage();
            m_progress.BeginStage(FUNC_FINALIZING);
        }
        // The old sheet goes only after the new image is in place, so a failed copy leaves the
        // earlier pair whole. Without a sheet of its own, the new image must not keep one that
        // describes its predecessor.
        image->Commit();
        if (!sheet && !files.sheet.empty())
            RemoveFile(files.sheet);
        m_progress.EndLastStage();
        m_progress.Announce(FUNC_DISC_OK);
    }

    void CopyToDrive()
    {
        // The target is judged before the slow work, and before the original leaves a drive that is the target too.
        const Disc disc = IsInOneDrive() ? m_target->Drive().BlankDisc() : m_target->LoadedDisc();
        RequireApartFromOriginal({disc.imagePath, disc.cuePath});
        RequireRoomForNewDisc(disc, m_pOriginal->Blocks(), m_pOriginal->Sheet().has_value());
        // Only a folder or an image that goes to a DVD+RW has no finalizing step in the plan;
        // OnStage then keeps that stage from the sink.
        m_bFinalizingPlanned = m_job.sourceDrive != 0 || !(disc.Flags() & DSCINF_DVDPLUSRW);
        m_progress.EndStage();

        // With one drive the original has to be staged even if a direct copy was asked for, since
        // it must leave the drive before the target disc goes in. With two drives, `direct` skips
        // this step. A folder or an image is never staged.
        if (m_job.sourceDrive != 0 && (!m_job.direct || IsInOneDrive()))
        {
            m_progress.BeginStage(FUNC_CREATE_UDFIMAGE, m_pOriginal->Size());
            m_pOriginal->Stage(m_progress, ToWide(FieldText(m_job.workingFolder)));
            m_progress.EndStage();
        }
        if (IsInOneDrive())
            ChangeDisc();
        Record();

        // The first disc is already recorded, so counting starts at 2: three copies mean two more
        // rounds, and 0 or 1 means none. A test run is not repeated. Each round has its own check
        // stage, which restarts the progress of the SDK.
        for (int copy = 2; copy <= m_job.copies && !m_job.writeTest; ++copy)
        {
            ChangeDisc();
            BeginCheck();
            m_progress.EndStage();
            Record();
        }
    }

    void ChangeDisc()
    {
        m_target->AskForNextDisc(m_progress);
        if (m_job.progress)
            m_job.progress->OnMessage(kCopyMessageInsertDisc, 0, 0, 0);
    }

    void Record()
    {
        BurnSettings settings{};
        settings.writeTest = m_job.writeTest;
        settings.discClose = TRUE;

        const ULONGLONG blocks = m_pOriginal->Blocks();
        const std::optional<CueSheet>& sheet = m_pOriginal->Sheet();
        // The disc is prepared before a writer is requested for it. The presence of a cue sheet
        // alone decides between an audio and a data disc.
        m_target->PrepareNewDisc(blocks, m_progress);
        const auto writer = sheet ? m_target->WriteAudioDisc(blocks, *sheet) : m_target->WriteDataDisc(blocks);
        m_pOriginal->Record(*writer, settings, m_progress);
        m_progress.Announce(FUNC_DISC_OK);
    }

    /// The SDK derives its percentage from the steps that it planned, and any other would make it fall or pass 100.
    void OnStage(int function)
    {
        // The decision holds until the next stage begins, so the percentages of a silent stage are
        // dropped along with its name.
        m_bSilent =
            !m_job.progress || function == FUNC_FORMAT_MEDIA || (function == FUNC_FINALIZING && !m_bFinalizingPlanned);
        if (!m_bSilent)
            m_job.progress->SetFunction(function);
    }

    void OnPercent(int percent, BOOL* abort) const
    {
        if (!m_bSilent)
            m_job.progress->Progress(percent, abort);
    }

    const CopyJob m_job; // a copy, because a sink may change the project while the job runs
    // Members are built in this order and destroyed in reverse. The doors therefore outlive the
    // original and both drive jobs, and m_progress outlives everything that reports to it.
    const CDoorRelease m_sourceDoor, m_targetDoor;
    CJobProgress m_progress;
    bool m_bFinalizingPlanned = true;
    bool m_bSilent = true;
    std::optional<CDriveJob> m_source, m_target;
    std::unique_ptr<COriginal> m_pOriginal;
};
} // namespace

HRESULT kddCopyDisc(CopyJob* job)
{
    return ResultOf([&] { CCopy(Required(job)).Run(); });
}
