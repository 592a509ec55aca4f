#include "model/burn/burn_callback.h"

#include "engines/debug_log.h"
#include "model/burn/burn_mgr.h"

#include <bit>

namespace
{
struct StepTime
{
    DWORD step;
    DWORD seconds;
};

/// The steps whose length is known beforehand.
constexpr StepTime kStepTimes[] = {{STEP_ERASE, 20}, {STEP_FORMAT, 60}};

// Shared by all burns, so these are right for one burn at a time.
std::atomic<int> g_nInsertDiscCount; // since the last check step
std::atomic<DWORD> g_dwStepStartTick;
std::atomic<int> g_nLastRatePercent;
} // namespace

int CBurnMgrCallBack::InitSteps(DWORD mask, int, int, BOOL) noexcept
{
    m_dwStepMask = mask;
    return 0;
}

int CBurnMgrCallBack::GetTotalStep() noexcept { return std::popcount(m_dwStepMask); }

HRESULT CBurnMgrCallBack::SetTotalStep(int) noexcept { return m_pBurnMgr->Fire_OnProgressSetTotalStep(GetTotalStep()); }

int CBurnMgrCallBack::Function(int id) noexcept
{
    if (id == FUNC_DISC_OK)
    {
        VARIANT_BOOL tooLate = VARIANT_FALSE;
        m_pBurnMgr->Fire_OnProgress(0, 100, &tooLate);
    }
    else if (id != FUNC_DISC_ABORT)
    {
        Quietly([&] {
            EnterStepOf(id);
            LogValue("CBurnMgrCallBack::Function ID:", id);
        });
        m_pBurnMgr->Fire_OnFunction(id);
    }
    return 1;
}

void CBurnMgrCallBack::EnterStepOf(int id)
{
    const DWORD current = m_dwCurrentStep;
    const bool secondPass = current >= STEP_RECORD_FINALIZE;
    switch (id)
    {
    case FUNC_CHECK_DISC:
    case FUNC_CHECK_FILE:
        g_nInsertDiscCount = 0;
        return Restart(current == 0 ? STEP_CHECK : STEP_CHECK_NEXT);
    case FUNC_CONVERT:
        return Enter(STEP_CONVERT);
    case FUNC_CREATE_UDFIMAGE:
    case FUNC_WRITE_DISCIMAGE_FILE:
        return Enter(PlannedOr(STEP_CREATE_IMAGE, STEP_WRITE_IMAGE_FILE));
    case FUNC_ERASECDRW:
        return Enter(STEP_ERASE);
    case FUNC_FORMAT_MEDIA:
        return Enter(STEP_FORMAT);
    case FUNC_RECORDING_TEST:
        return Enter(STEP_RECORD_TEST);
    case FUNC_RECORDING:
        return Restart(secondPass ? PlannedOr(STEP_RECORD_NEXT, STEP_RECORD_FINALIZE_NEXT)
                                  : PlannedOr(STEP_RECORD, STEP_RECORD_FINALIZE));
    case FUNC_FINALIZING:
    case FUNC_FINALIZING_DVDRW:
        if (current == STEP_RECORD_FINALIZE || current == STEP_RECORD_FINALIZE_NEXT)
            return;
        m_dwCurrentStep = secondPass ? PlannedOr(STEP_FINALIZE_NEXT, STEP_RECORD_FINALIZE_NEXT)
                                     : PlannedOr(STEP_FINALIZE, STEP_RECORD_FINALIZE);
        if (m_dwStepMask & STEP_FINALIZE)
            Restart(m_dwCurrentStep);
        return;
    case FUNC_VERIFYING:
        return Restart(current < STEP_VERIFY ? STEP_VERIFY : STEP_VERIFY_NEXT);
    case FUNC_INSERT_DISC:
        if (g_nInsertDiscCount++ > 0)
            m_pBurnMgr->ReinitSteps();
        return;
    case FUNC_NEXT_DISC:
        return;
    default:
        m_dwCurrentStep = 0;
    }
}

void CBurnMgrCallBack::Enter(DWORD step)
{
    m_dwCurrentStep = step;
    m_nLastDetail = -1;
}

// Also reports the step's 0 percent, which so reaches the sinks before its OnFunction.
void CBurnMgrCallBack::Restart(DWORD step)
{
    Enter(step);
    Progress(0, 0, nullptr);
}

void CBurnMgrCallBack::Progress(int major, int detail, BOOL* abort) noexcept
{
    const unsigned total = GetTotalStep();
    if (detail <= m_nLastDetail || m_dwCurrentStep == 0 || total == 0)
        return;

    const unsigned done = std::popcount(m_dwStepMask & (m_dwCurrentStep - 1));
    done == total - 1 ? EstimateByRate(detail) : EstimateByTable(detail);

    const unsigned percent = (done * 100 + detail) / total;
    Quietly([&] {
        LogThread("CBurnMgrCallBack::Progress", Format("m_dwCurrentStep:%d, nMajor:%d, nDetail:%d, nCurProgress:%d",
                                                       m_dwCurrentStep, major, detail, percent));
    });
    VARIANT_BOOL answer = VARIANT_FALSE;
    m_pBurnMgr->Fire_OnProgress(0, percent, &answer);
    Return(abort, IsTrue(answer));
    m_nLastDetail = detail;
}

void CBurnMgrCallBack::EstimateByTable(int detail)
{
    DWORD seconds = 0;
    for (const StepTime& time : kStepTimes)
        if (m_dwStepMask & time.step && time.step >= m_dwCurrentStep)
            seconds += time.step == m_dwCurrentStep ? (100 - detail) * time.seconds / 100 : time.seconds;
    m_pBurnMgr->Fire_OnRemainTime(seconds);
}

void CBurnMgrCallBack::EstimateByRate(int detail)
{
    if (detail == 0)
    {
        g_dwStepStartTick = GetTickCount();
        g_nLastRatePercent = 0;
    }
    else if (detail > g_nLastRatePercent)
    {
        g_nLastRatePercent = detail;
        const double elapsed = GetTickCount() - g_dwStepStartTick;
        m_pBurnMgr->Fire_OnRemainTime(int(elapsed * (100 - detail) / detail / 1000.0));
    }
}
