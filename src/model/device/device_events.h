// The events of the device service.
#pragma once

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
