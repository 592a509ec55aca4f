// How the engines' reports and questions become events of the device service.
#pragma once

#include "engines/callbacks.h"
#include "wrappers/wrapped.h"

class CProxy_IBurnDeviceUtilEvents : public CEventSource
{
public:
    HRESULT Fire_OnDeviceChangeNotify(int message, int data, int source) { return Fire(1, message, data, source); }
    HRESULT Fire_OnFeedbackMsg(int message, int type, long* answer) { return Fire(2, message, type, answer); }
    HRESULT Fire_OnFeedbackSMsg(BSTR text, int type, long* answer) { return Fire(3, text, type, answer); }
    HRESULT Fire_OnProgress(int major, int detail, VARIANT_BOOL* abort) { return Fire(4, major, detail, abort); }
    HRESULT Fire_OnProgressSetTotalStep(int total) { return Fire(5, total); }

protected:
    CProxy_IBurnDeviceUtilEvents() : CEventSource(DIID__IBurnDeviceUtilEvents) {}
};

/// The message channel of the whole process, and the callback of disc operations and conversions. It plans no steps.
/// A question that no sink answers gets KDNANSWER_YES.
class CKDRCallBack final : public IKDRCallBackEx
{
public:
    explicit CKDRCallBack(CProxy_IBurnDeviceUtilEvents& events) : m_events(events) {}

    void __stdcall Progress(int major, int detail, BOOL* abort) noexcept override;
    HRESULT __stdcall SetTotalStep(int total) noexcept override { return m_events.Fire_OnProgressSetTotalStep(total); }
    void __stdcall FeedbackMsg(int message, int type, int* answer) noexcept override;
    void __stdcall FeedbackSMsg(const wchar_t* text, int type, int* answer) noexcept override;

    int __stdcall GetTotalStep() noexcept override { return 0; }
    int __stdcall InitSteps(DWORD, int, int, BOOL) noexcept override { return 0; }
    int __stdcall Function(int) noexcept override { return 0; }
    void __stdcall Reserved1(int) noexcept override {}
    void __stdcall Reserved2(int) noexcept override {}

private:
    CProxy_IBurnDeviceUtilEvents& m_events;
};
