#pragma once

#include "wrappers/singleton.h"
#include "wrappers/wrapped.h"

/// The process-wide execution mode, and the source of OnException.
class CExecuteModel final : public CEventSource, public TWrapped<IExecuteModel>, public TSingleton<CExecuteModel>
{
public:
    static constexpr wchar_t kClassName[] = L"ExecuteModelClass";

    CExecuteModel() : CEventSource(DIID__IExecuteModelEvents) {}

    STDMETHODIMP get_Mode(ExecuteModelType* mode) override { return Return(mode, Mode()); }
    STDMETHODIMP put_Mode(ExecuteModelType mode) override { return OkOrFail(SetMode(mode)); }

    /// Whoever reads a thread mode finds the window.
    ExecuteModelType Mode() const { return m_Mode.load(std::memory_order_acquire); }
    HWND JobWindow() const { return m_hJobWnd; }

    /// Tells that a call for which nobody waited has failed.
    void Fire_OnException(GSNSDKFuncID function, HRESULT result) { Fire<true>(1, function, result); }

private:
    bool SetMode(ExecuteModelType mode);

    CLock m_lock;
    std::atomic<ExecuteModelType> m_Mode = EMT_Default;
    HWND m_hJobWnd = nullptr;
};
