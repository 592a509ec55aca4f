#pragma once

#include "wrappers/singleton.h"
#include "wrappers/wrapped.h"

class CProxy_IExecuteModelEvents : public CEventSource
{
public:
    /// Tells that a call for which nobody waited has failed.
    void Fire_OnException(GSNSDKFuncID function, HRESULT result) { Fire<true>(1, function, result); }

protected:
    CProxy_IExecuteModelEvents() : CEventSource(DIID__IExecuteModelEvents) {}
};

/// The process-wide execution mode, and the source of OnException.
class CExecuteModel final : public CProxy_IExecuteModelEvents,
                            public TWrapped<IExecuteModel>,
                            public TSingleton<CExecuteModel>
{
public:
    static constexpr wchar_t kClassName[] = L"ExecuteModelClass";

    STDMETHODIMP get_Mode(ExecuteModelType* mode) override { return Return(mode, Mode()); }
    STDMETHODIMP put_Mode(ExecuteModelType mode) override { return OkOrFail(SetMode(mode)); }

    /// Whoever reads a thread mode finds the window.
    ExecuteModelType Mode() const { return m_Mode.load(std::memory_order_acquire); }
    HWND JobWindow() const { return m_hJobWnd; }

private:
    bool SetMode(ExecuteModelType mode);

    CLock m_lock;
    std::atomic<ExecuteModelType> m_Mode = EMT_Default;
    HWND m_hJobWnd = nullptr;
};
