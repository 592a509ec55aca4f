// Erasing, formatting and closing the disc in a drive.
#include "engines/kdrBurn.h"

#include "common/boundary.h"
#include "common/job.h"
#include "drive/disc_store.h"
#include "engines/KDDEVMGR.h"
#include "platform/thread.h"

#include <memory>

namespace
{
/// Gives a drive's disc a new state. The drive is busy from the construction on; its door lock stays the client's.
class CDiscOperation
{
public:
    /// Answers the new state, or throws for a disc that cannot get it.
    using Change = std::function<Disc(Disc loaded)>;

    CDiscOperation(int letter, int stage, const Change& change, bool eject)
        : m_drive(CDrive::Get(letter)), m_claim(m_drive.Take(CDrive::Claim::Job)),
          m_result(change(m_drive.LoadedDisc())), m_nStage(stage), m_bEject(eject)
    {
    }

    void Run(IKDRCallBackEx* callback)
    {
        CJobProgress progress(callback);
        {
            // The drive is free again before the last report, which is all that a client learns of the end.
            const ScopeExit release([&] { m_claim.reset(); });
            if (callback)
                callback->SetTotalStep(1);
            progress.BeginStage(m_nStage);
            CDiscStore(m_drive).Commit(m_result);
        }
        if (m_bEject)
            ThrowIfFailed(kdsEject(m_drive.Letter(), TRUE));
        progress.EndLastStage();
    }

private:
    CDrive m_drive;
    std::optional<CDrive::ClaimHandle> m_claim;
    Disc m_result;
    int m_nStage;
    bool m_bEject;
};

/// With `ownThread` the call answers only whether the operation could start; a later failure comes as a message.
HRESULT Start(int drive, int stage, bool eject, BOOL ownThread, IKDRCallBackEx* callback,
              const CDiscOperation::Change& change)
{
    return ResultOf([&] {
        const auto operation = std::make_shared<CDiscOperation>(drive, stage, change, eject);
        if (!ownThread)
            return operation->Run(callback);

        const CHandle thread = BeginThread([operation, callback] {
            const HRESULT result = ResultOf([&] { operation->Run(callback); });
            int answer = KDNANSWER_UNKNOW;
            if (FAILED(result) && callback)
                callback->FeedbackMsg(result == E_ABORT ? MSG_ABORT : MSG_KDMCOM_UNKNOW_ERROR, KMB_DONE, &answer);
        });
        if (!thread)
            ThrowLastError();
    });
}

Disc Erase(const Disc& disc)
{
    if (!disc.medium->IsErasable())
        ThrowWin32(ERROR_WRITE_PROTECT);
    return disc.Erased();
}
} // namespace

HRESULT kdrNeedEraseFormat(int drive, DWORD, BOOL* erase, BOOL* format)
{
    return ResultOf([&] {
        const Disc disc = CDrive::Get(drive).LoadedDisc();
        Required(erase) = !disc.IsBlank() && disc.medium->IsErasable();
        Required(format) = disc.NeedsFormat();
    });
}

/// Quick or full, nothing of the content is left.
HRESULT kdrEraseDisc(int drive, int mode, BOOL createThread, IKDRCallBackEx* callback)
{
    if (mode & ~(FULL_ERASE | EJECT_AFTER_ERASE))
        return E_INVALIDARG;
    return Start(drive, FUNC_ERASECDRW, mode & EJECT_AFTER_ERASE, createThread, callback, Erase);
}

/// Leaves a formatted blank disc. These drives write no packets, so the file system comes with the first burn.
HRESULT kdrFormatDisc(int drive, int, int mode, BOOL createThread, IKDRCallBackEx* callback)
{
    if (mode & MRW_FORMAT)
        return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
    return Start(drive, FUNC_FORMAT_MEDIA, false, createThread, callback, [](const Disc& loaded) {
        Disc disc = Erase(loaded);
        disc.formatted = true;
        return disc;
    });
}

HRESULT kdrCloseLastSession(int drive, BOOL eject, BOOL closeDisc, DWORD, BOOL createThread, IKDRCallBackEx* callback)
{
    return Start(drive, FUNC_CLOSE_SESSION, eject, createThread, callback, [closeDisc](Disc disc) {
        if (disc.IsBlank())
            ThrowWin32(ERROR_NO_DATA_DETECTED);
        disc.closure = closeDisc || disc.closure == Closure::Closed ? Closure::Closed : Closure::Appendable;
        return disc;
    });
}
