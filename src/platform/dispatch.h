// IDispatch for a dual interface, from the module's own type library.
#pragma once

#include "platform/com_types.h"

#include <atomic>

/// The type information of one interface, loaded at first use from the module's resource, never from the registry.
/// It is kept to the end: OLE Automation may be gone by the time static objects are destroyed.
class CTypeInfoHolder
{
public:
    HRESULT Get(REFIID iid, ITypeInfo*& info) noexcept;

private:
    std::atomic<ITypeInfo*> m_pInfo = nullptr;
};

template <class I>
class IDispatchImpl : public I
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        ITypeInfo* info;
        *count = SUCCEEDED(s_typeInfo.Get(__uuidof(I), info));
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        RETURN_IF_FAILED(s_typeInfo.Get(__uuidof(I), *info));
        (*info)->AddRef();
        return S_OK;
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        ITypeInfo* info;
        RETURN_IF_FAILED(s_typeInfo.Get(__uuidof(I), info));
        return info->GetIDsOfNames(names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                        UINT* badArgument) override
    {
        ITypeInfo* info;
        RETURN_IF_FAILED(s_typeInfo.Get(__uuidof(I), info));
        return info->Invoke(static_cast<I*>(this), id, flags, params, result, exception, badArgument);
    }

private:
    static constinit inline CTypeInfoHolder s_typeInfo;
};
