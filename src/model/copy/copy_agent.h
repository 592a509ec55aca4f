#pragma once

#include "engines/callbacks.h"
#include "engines/kDiscDup.h"

/// Passes the reports of one copy on to a burn manager's callback, without repeats and without falling values.
/// It lives on the stack of that copy and counts nothing.
class CKDRCopyDiscCallBackAgent final : public IKdvdProgress, public IKCDRProgress1
{
public:
    explicit CKDRCopyDiscCallBackAgent(IKDRCallBackEx& callback) : m_callback(callback) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    int __stdcall SetFunction(int id) override;
    int __stdcall Progress(int percent, BOOL* abort) override;
    int __stdcall OnMessage(int message, int, int, int) override;

private:
    IKDRCallBackEx& m_callback;
    int m_nLastFunction = 0;
    int m_nLastPercent = 0;
};
