#include "model/copy/copy_agent.h"

#include <TQ_OrvaneSDK.h>

constexpr int kPassedOn = 0;
constexpr int kIgnored = 1;

STDMETHODIMP CKDRCopyDiscCallBackAgent::QueryInterface(REFIID iid, void** ppv)
{
    *ppv = nullptr;
    if (iid == IID_IUnknown || iid == __uuidof(IKdvdProgress))
        *ppv = static_cast<IKdvdProgress*>(this);
    else if (iid == __uuidof(IKCDRProgress) || iid == __uuidof(IKCDRProgress1))
        *ppv = static_cast<IKCDRProgress1*>(this);
    return *ppv ? S_OK : E_NOINTERFACE;
}

int CKDRCopyDiscCallBackAgent::SetFunction(int id)
{
    if (id == m_nLastFunction)
        return kIgnored;
    m_callback.Function(id);
    if (id == FUNC_RECORDING || id == FUNC_FINALIZING || id == FUNC_FINALIZING_DVDRW)
        Progress(0, nullptr);
    m_nLastFunction = id;
    return kPassedOn;
}

// A 0 starts a new series, but only when the last one is complete.
int CKDRCopyDiscCallBackAgent::Progress(int percent, BOOL* abort)
{
    if (percent == 0 ? m_nLastPercent > 0 && m_nLastPercent < 100 : percent <= m_nLastPercent)
        return kIgnored;
    m_callback.Progress(0, percent, abort);
    m_nLastPercent = percent;
    return kPassedOn;
}

int CKDRCopyDiscCallBackAgent::OnMessage(int message, int, int, int)
{
    if (message == kCopyMessageInsertDisc)
        m_callback.Function(FUNC_INSERT_DISC);
    return 0;
}
