/*
 * Runs the dispatcher's packets on a thread of its own, whose window receives them as messages and
 * reports the failures nobody waits for.
 */
#include "execution/worker.h"

#include "execution/command_packet.h"
#include "execution/execute_model.h"
#include "platform/thread.h"

namespace
{
class CJobWnd final : public CWnd
{
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept override
    {
        if (message != WM_COMMANDPACKET)
            return std::nullopt;
        OnCommandPacket(wParam, reinterpret_cast<CCommandPacket*>(lParam));
        // Tells SendAndWait that the packet was handled, even if its body threw; m_hr then still
        // holds E_FAIL.
        return 1;
    }

    static void OnCommandPacket(WPARAM owner, CCommandPacket* packet)
    {
        // Stays null for a waiting sender, whose packet lives on that sender's stack and must not
        // be deleted here.
        const std::unique_ptr<CCommandPacket> owned(owner == kReceiverOwnsPacket ? packet : nullptr);
        Quietly([&] { packet->Execute(); });
        if (owned && FAILED(owned->m_hr))
            Quietly([&] { CExecuteModel::Instance().Fire_OnException(owned->m_FuncID, owned->m_hr); });
    }
};

class CExecuteModelApp final : public CWinThread
{
public:
    HWND JobWindow() const { return m_wndJob.Handle(); }

private:
    bool InitInstance() override
    {
        CoInitialize(nullptr);
        return m_wndJob.Create();
    }

    void ExitInstance() override { CoUninitialize(); }

    CJobWnd m_wndJob;
};
} // namespace

HWND StartWorker()
{
    auto worker = std::make_unique<CExecuteModelApp>();
    // After a successful start nothing deletes the worker object, because its thread and window
    // stay in use until the process ends.
    return worker->Start() ? worker.release()->JobWindow() : nullptr;
}
