/*
 * Declares the IConvertible part that wrappers inherit, in which ToType alone does real work: it
 * turns a requested .NET type into a query for the interface with that type's GUID.
 */
#pragma once

#include "platform/dispatch.h"

#include <dotnet.h>

/// IConvertible, through which .NET casts an object to its other interfaces. It converts to nothing else.
class CConvertible : public IDispatchImpl<IConvertible>
{
public:
    STDMETHODIMP GetTypeCode(TypeCode* code) override;
    // The reference that the query counted passes to result. A null type, one without a GUID or an
    // interface that the object lacks gives E_NOTIMPL; IID_WrapMap does too, because its answer is
    // no interface pointer and could not be released.
    STDMETHODIMP ToType(_Type* type, IUnknown* provider, VARIANT* result) override;

    STDMETHODIMP ToBoolean(IUnknown*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP ToChar(IUnknown*, USHORT*) override { return E_NOTIMPL; }
    STDMETHODIMP ToSByte(IUnknown*, CHAR*) override { return E_NOTIMPL; }
    STDMETHODIMP ToByte(IUnknown*, BYTE*) override { return E_NOTIMPL; }
    STDMETHODIMP ToInt16(IUnknown*, SHORT*) override { return E_NOTIMPL; }
    STDMETHODIMP ToUInt16(IUnknown*, USHORT*) override { return E_NOTIMPL; }
    STDMETHODIMP ToInt32(IUnknown*, LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ToUInt32(IUnknown*, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ToInt64(IUnknown*, LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ToUInt64(IUnknown*, ULONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ToSingle(IUnknown*, float*) override { return E_NOTIMPL; }
    STDMETHODIMP ToDouble(IUnknown*, double*) override { return E_NOTIMPL; }
    STDMETHODIMP ToDecimal(IUnknown*, DECIMAL*) override { return E_NOTIMPL; }
    STDMETHODIMP ToDateTime(IUnknown*, DATE*) override { return E_NOTIMPL; }
    STDMETHODIMP ToString(IUnknown*, BSTR*) override { return E_NOTIMPL; }
};
