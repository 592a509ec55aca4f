// What a project shares with its burn manager, its items and its tracks.
#pragma once

#include "engines/kdrAudio.h"
#include "engines/kdrBurn.h"
#include "platform/handles.h"

#include <TQ_OrvaneSDK.h>

#include <atomic>
#include <mutex>

void ReleaseDataProject(KdrProject* project) noexcept;
void ReleaseAudioProject(KdaProject* project) noexcept;

using CDataProject = TUniqueHandle<KdrProject*, ReleaseDataProject>;
using CAudioProject = TUniqueHandle<KdaProject*, ReleaseAudioProject>;

struct ProjectContext
{
    enum class Phase
    {
        Idle,
        Burning,
        Deleted
    };

    bool IsDataProject() const;
    bool IsAudioProject() const;
    bool IsEditProject() const;
    bool IsSecured() const;

    /// Every change asks this first: a sink or a nested call must not alter what a running job reads.
    HRESULT CheckIdle() const { return phase == Phase::Idle ? S_OK : E_FAIL; }

    /// Leaves the idle phase; false when the project is not in it.
    bool Enter(Phase next)
    {
        Phase idle = Phase::Idle;
        return phase.compare_exchange_strong(idle, next);
    }

    ORVAN_PROJECT_TYPE type;
    CAudioProject audio = {};
    CDataProject data = {};
    std::atomic<Phase> phase = Phase::Idle;
};

bool IsSecuredType(ORVAN_PROJECT_TYPE type);

/// Tells the engine whether the files that are added next are to be encrypted. The mode is process-wide, so whoever
/// adds files sets it first, and no other thread changes it until the result is dropped.
std::unique_lock<std::recursive_mutex> SetAddEncryptMode(bool encrypt);
