/*
 * Receives a burn manager's events through Invoke and rewrites one console line for each progress
 * event, while other events are accepted and ignored.
 */
#pragma once

#include "platform/com_object.h"

#include <TQ_OrvaneSDK.h>

#include <cstdio>

/// A sink of a burn manager's events that keeps the percentage on one line.
class CProgressLine : public TImplements<IDispatch>
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        return TImplements::QueryInterface(iid == DIID__IBurnMgrEvents ? IID_IDispatch : iid, ppv);
    }

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        constexpr DISPID kOnProgress = 2; // (major, percent, abort)
        if (event == kOnProgress)
        {
            // Arguments arrive last first: abort is 0, percent 1, major 2. The carriage return and
            // the fixed width overwrite the previous number.
            std::printf("\rBurning: %3ld%%", params->rgvarg[1].lVal);
            // Without a newline the text could stay in the buffer.
            std::fflush(stdout);
        }
        return S_OK;
    }
};
