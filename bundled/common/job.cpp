/*
 * Reports a job's stages and percentages to a client, runs jobs, and gets answers and the working
 * folder from the burning engine. BeginStage, Advance and EndStage go through Report, which
 * remembers the last percentage and throws when the client aborts. EndLastStage calls the client
 * directly and ignores its abort.
 */
#include "common/job.h"

#include "engines/engine_library.h"
#include "platform/exceptions.h"
#include "platform/text.h"
#include "platform/thread.h"

#include <TQ_OrvaneSDK.h>

#include <algorithm>

namespace
{
constexpr int kWhole = 100;

// Not the objects of kdrBurn.h: in the burning engine itself, their names belong to the exports.
constinit CEngineLibrary g_burningEngine(L"kdrBurn.dll");
} // namespace

// Both lambdas keep the bare pointer, so the callback must outlive this object. With null nothing
// is reported, and abort stays FALSE.
CJobProgress::CJobProgress(IKDRCallBackEx* callback)
    : CJobProgress(
          [callback](int function) {
              if (callback)
                  callback->Function(function);
          },
          [callback](int percent, BOOL* abort) {
              if (callback)
                  callback->Progress(0, percent, abort);
          })
{
}

CJobProgress::CJobProgress(StageReport stage, PercentReport percent)
    : m_stage(std::move(stage)), m_percent(std::move(percent))
{
}

void CJobProgress::Announce(int function) const { m_stage(function); }

void CJobProgress::BeginStage(int function, ULONGLONG total)
{
    m_nTotal = total;
    m_nDone = 0;
    Announce(function);
    Report(0);
}

void CJobProgress::Advance(ULONGLONG units)
{
    // With a total of 200 and nothing reported yet, 1 unit stays silent, since 100 is less than
    // 200, and the second reports 1. A total of 0 reports nothing here, and 100 is left to the
    // calls that end a stage.
    m_nDone += units;
    // Called for every piece of every file, so the division waits until there is something to report.
    if (m_nReported < kWhole - 1 && m_nTotal != 0 && m_nDone * kWhole >= (m_nReported + 1) * m_nTotal)
        Report(std::min<ULONGLONG>(m_nDone * kWhole / m_nTotal, kWhole - 1));
}

void CJobProgress::EndStage() { Report(kWhole); }

void CJobProgress::EndLastStage()
{
    BOOL tooLate = FALSE;
    m_percent(m_nReported = kWhole, &tooLate);
}

void CJobProgress::Report(int percent)
{
    BOOL abort = FALSE;
    m_percent(m_nReported = percent, &abort);
    if (abort)
        throw CException(E_ABORT);
}

void BeginTask(IKDRCallBackEx* callback)
{
    if (!callback)
        return;
    callback->Function(FUNC_BEGIN_TASK);
    callback->SetTotalStep(callback->GetTotalStep());
}

HRESULT RunJob(bool ownThread, const std::function<HRESULT()>& job)
{
    return Guarded([&] { return ownThread ? RunOnOwnThread(job) : job(); });
}

bool AskClient(int message)
{
    static constinit TEngineFunction<int(int, int)> ask(g_burningEngine, "gfnMessageAgent");
    return ask(message, KMB_CONTINUECANCEL) == KDNANSWER_YES;
}

std::wstring WorkingFolder()
{
    static constinit TEngineFunction<const char*()> get(g_burningEngine, "kdrGetWorkingFolder");
    const char* const folder = get();
    if (!folder)
        ThrowWin32(ERROR_PATH_NOT_FOUND);
    return ToWide(folder);
}
