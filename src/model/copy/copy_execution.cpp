// Planning and running a copy.
#include "engines/KDDEVMGR.h"
#include "engines/debug_log.h"
#include "model/copy/copy_agent.h"
#include "model/copy/copy_disc_prj.h"
#include "platform/thread.h"

namespace
{
/// What the plan needs to know of the discs.
struct Discs
{
    DiscContent content = DiscContent::Unknown; // of the source
    bool packetWritten = false;
    bool targetIsPlusRw = false;
};

DWORD PlanSteps(const CopyJob& job, const Discs& discs)
{
    const bool isVr = discs.content == DiscContent::DvdVr, isPlusVr = discs.content == DiscContent::DvdPlusVr;
    const DWORD convert = StepIf((job.minusVrToVideo && isVr) || (job.plusVrToVideo && isPlusVr), STEP_CONVERT);
    const DWORD beforeRecording = STEP_ERASE | StepIf(job.writeTest, STEP_RECORD_TEST) |
                                  StepIf((isVr && !job.minusVrToVideo) || discs.packetWritten, STEP_FORMAT);

    if (job.sourceDrive != 0 && job.targetDrive != 0)
    {
        const bool sameDrive = job.sourceDrive == job.targetDrive && job.targetDrive > 0;
        return STEP_CHECK | convert | StepIf(!job.direct || sameDrive, STEP_CREATE_IMAGE) | beforeRecording |
               (discs.packetWritten || sameDrive ? STEP_RECORD | STEP_FINALIZE : STEP_RECORD_FINALIZE);
    }
    if (!job.sourceIsFolder && !job.sourceIsImage)
        return STEP_CHECK | STEP_CREATE_IMAGE;

    const bool toImage = job.targetDrive == 0 && *job.imagePath;
    return STEP_CHECK | convert | (toImage ? STEP_WRITE_IMAGE_FILE : beforeRecording | STEP_RECORD) |
           StepIf(!discs.targetIsPlusRw, STEP_FINALIZE);
}
} // namespace

HRESULT CCopyDiscPrj::InitializeSteps(IKDRCallBackEx& callback)
{
    m_job.writeSpeed = m_settings.writeSpeed;
    m_job.direct = m_settings.useImage == DIRECT_CD;
    m_job.writeTest = m_settings.writeTest;
    m_job.underRun = m_settings.underRun;
    m_job.copies = m_settings.copies;

    const int source = m_job.sourceDrive, target = m_job.targetDrive;
    Discs discs;
    if (source > 0)
    {
        DWORD revision = 0;
        discs.packetWritten = kdsIsUDFPacketWriting(source, &revision) == 0;
        discs.content = kddGetDiscContentType(source);
    }
    if (target > 0)
    {
        long flags = 0;
        RETURN_IF_FAILED(kdsGetDiscInfo(kdsGetDeviceIndex(LOBYTE(target)), &flags));
        discs.targetIsPlusRw = flags & DSCINF_DVDPLUSRW;
    }
    callback.InitSteps(PlanSteps(m_job, discs), source, target, TRUE);

    // Last, when nothing can fail any more: only the engine's job unlocks the doors.
    LockDoors(TRUE);
    return S_OK;
}

void CCopyDiscPrj::LockDoors(BOOL lock) const
{
    for (const int drive : {m_job.targetDrive, m_job.sourceDrive})
        if (drive > 0)
            kdsLockBurner(drive, lock);
}

HRESULT CCopyDiscPrj::DoBurn(VARIANT_BOOL createThread)
{
    const char* workingFolder = kdrGetWorkingFolder();
    if (!StoreWhole(m_job.workingFolder, workingFolder ? workingFolder : ""))
        return E_FAIL;
    m_job.fixed291 = m_job.fixed566 = m_job.fixed908 = m_job.fixed909 = true;

    IKDRCallBackEx& callback = m_burnMgr->Callback();
    RETURN_IF_FAILED(InitializeSteps(callback));
    callback.SetTotalStep(callback.GetTotalStep());

    CKDRCopyDiscCallBackAgent agent(callback);
    m_job.progress = &agent;
    const ScopeExit withdraw([this] { m_job.progress = nullptr; });

    bool started = false;
    const auto copy = [this, &started] {
        started = true;
        LogThread("CCopyDiscPrj::DoBurn", "Before kDiscDup.kddCopyDisc");
        const HRESULT result = kddCopyDisc(&m_job);
        LogThread("CCopyDiscPrj::DoBurn", "After kDiscDup.kddCopyDisc");
        return result;
    };
    if (!IsTrue(createThread))
        return copy();
    const HRESULT result = RunOnOwnThread(copy);
    if (!started) // no thread, so no engine job that would unlock the doors of the plan
        LockDoors(FALSE);
    return result;
}
