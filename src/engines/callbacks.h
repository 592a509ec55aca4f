// How a running job reports to the SDK. Plain interfaces without IUnknown; calls may come on any thread.
#pragma once

#include <windows.h>

struct IKDRCallBack
{
    virtual void __stdcall Reserved1(int) noexcept = 0;
    virtual void __stdcall Reserved2(int) noexcept = 0;

    /// `detail` is the percentage of the current stage. `abort` may be null; otherwise the job sets it to 0 first,
    /// because a report that brings nothing new leaves it unwritten.
    virtual void __stdcall Progress(int major, int detail, BOOL* abort) noexcept = 0;

    virtual HRESULT __stdcall SetTotalStep(int total) noexcept = 0;
    virtual int __stdcall GetTotalStep() noexcept = 0;
    virtual int __stdcall InitSteps(DWORD mask, int sourceDrive, int targetDrive, BOOL flag) noexcept = 0;

    /// Questions, answered with an ORVAN_KDNANSWER. A burn's callback answers none: ask through gfnMessageAgent.
    virtual void __stdcall FeedbackSMsg(const wchar_t* text, int type, int* answer) noexcept = 0;
    virtual void __stdcall FeedbackMsg(int message, int type, int* answer) noexcept = 0;
};

struct IKDRCallBackEx : IKDRCallBack
{
    /// Announces a stage by its ORVAN_FUNCTIONS value.
    virtual int __stdcall Function(int id) noexcept = 0;
};
