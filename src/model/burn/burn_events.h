#pragma once

#include "wrappers/wrapped.h"

class CProxy_IBurnMgrEvents : public CEventSource
{
public:
    HRESULT Fire_OnFunction(int id) { return Fire(1, id); }
    HRESULT Fire_OnProgress(int major, int detail, VARIANT_BOOL* abort) { return Fire(2, major, detail, abort); }
    HRESULT Fire_OnProgressSetTotalStep(int total) { return Fire(3, total); }
    HRESULT Fire_OnRemainTime(int seconds) { return Fire(4, seconds); }

protected:
    CProxy_IBurnMgrEvents() : CEventSource(DIID__IBurnMgrEvents) {}
};
