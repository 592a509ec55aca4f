#pragma once

#include "platform/com_object.h"

/// An object of another component, at its worst: it claims to be whatever it is asked for.
class ForeignObject : public TImplements<IUnknown>
{
public:
    STDMETHODIMP QueryInterface(REFIID, void** ppv) override { return TImplements::QueryInterface(IID_IUnknown, ppv); }

    template <class I>
    static CComPtr<I> As()
    {
        return CComPtr<IUnknown>(CComObject<ForeignObject>::Create().Get()).As<I>();
    }
};
