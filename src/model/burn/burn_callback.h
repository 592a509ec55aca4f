#pragma once

#include "engines/callbacks.h"
#include "model/burn/steps.h"

class CBurnMgr;

/// Turns an engine's stages and percentages into the burn manager's events: every planned step is an equal share
/// of the whole.
class CBurnMgrCallBack final : public IKDRCallBackEx
{
public:
    explicit CBurnMgrCallBack(CBurnMgr& manager) : m_pBurnMgr(&manager) {}

    int __stdcall InitSteps(DWORD mask, int, int, BOOL) noexcept override;
    int __stdcall Function(int id) noexcept override;
    void __stdcall Progress(int major, int detail, BOOL* abort) noexcept override;
    HRESULT __stdcall SetTotalStep(int) noexcept override;
    int __stdcall GetTotalStep() noexcept override;

    // Questions belong on the message channel.
    void __stdcall FeedbackSMsg(const wchar_t*, int, int*) noexcept override {}
    void __stdcall FeedbackMsg(int, int, int*) noexcept override {}
    void __stdcall Reserved1(int) noexcept override {}
    void __stdcall Reserved2(int) noexcept override {}

private:
    void EnterStepOf(int id);
    void Enter(DWORD step);
    void Restart(DWORD step);
    DWORD PlannedOr(DWORD step, DWORD otherwise) const { return m_dwStepMask & step ? step : otherwise; }

    void EstimateByTable(int detail);
    void EstimateByRate(int detail);

    CBurnMgr* const m_pBurnMgr;
    DWORD m_dwStepMask = 0;
    DWORD m_dwCurrentStep = 0; // 0 while no known step runs
    int m_nLastDetail = 0;
};
