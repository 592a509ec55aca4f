// Running a job and reporting on it.
#pragma once

#include "engines/callbacks.h"

#include <functional>
#include <string>

/// Turns the work that a job has done into stages and rising percentages, and a client's abort into an exception.
///
///     progress.BeginStage(FUNC_RECORDING, bytes);   progress.Advance(piece); ...   progress.EndStage();
///     progress.BeginStage(FUNC_FINALIZING);         writer->Commit(closure);       progress.EndLastStage();
class CJobProgress
{
public:
    using StageReport = std::function<void(int function)>;
    using PercentReport = std::function<void(int percent, BOOL* abort)>;

    /// The callback may be null.
    explicit CJobProgress(IKDRCallBackEx* callback);
    CJobProgress(StageReport stage, PercentReport percent);

    /// Announces an ORVAN_FUNCTIONS value that has no percentages of its own.
    void Announce(int function) const;

    // These three throw E_ABORT when the client aborts.
    /// Announces a stage of `total` units of work and reports 0.
    void BeginStage(int function, ULONGLONG total = 0);
    /// Reports only a percentage that has grown, and at most 99.
    void Advance(ULONGLONG units);
    void EndStage();

    /// Reports 100 for work that can no longer be taken back, so an abort comes too late.
    void EndLastStage();

private:
    void Report(int percent);

    StageReport m_stage;
    PercentReport m_percent;
    ULONGLONG m_nTotal = 0;
    ULONGLONG m_nDone = 0;
    int m_nReported = 0;
};

/// Opens a burn's reports. Without it, the SDK would take the check for a late step of the project's previous burn.
void BeginTask(IKDRCallBackEx* callback);

/// Runs a job and answers its result; no exception leaves. With `ownThread` the job runs on a thread of its own, and
/// the caller dispatches its messages until the job has ended.
HRESULT RunJob(bool ownThread, const std::function<HRESULT()>& job);

/// Asks the client an ORVAN_MESSAGES question on the burning engine's message channel. True for KDNANSWER_YES.
bool AskClient(int message);

/// Where every engine's temporary files go: the burning engine's working folder.
std::wstring WorkingFolder();
