// Reference-counted COM objects.
#pragma once

#include "platform/com_types.h"
#include "platform/module.h"

#include <atomic>
#include <tuple>

/// Derives from the interfaces and answers QueryInterface for them. The first is the object's identity.
template <class... Interfaces>
class TImplements : public Interfaces...
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
        IUnknown* found = iid == IID_IUnknown ? static_cast<First*>(this) : nullptr;
        ((found = iid == __uuidof(Interfaces) ? static_cast<Interfaces*>(this) : found), ...);
        *ppv = found;
        if (!found)
            return E_NOINTERFACE;
        found->AddRef();
        return S_OK;
    }
};

/// Completes a class with a reference count that deletes it at 0. The module stays loaded meanwhile.
template <class Base>
class CComObject final : public Base
{
public:
    template <class... Args>
    static CComPtr<CComObject> Create(Args&&... args)
    {
        return new CComObject(std::forward<Args>(args)...);
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }

    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG count = --m_nRefs;
        if (count == 0)
            delete this;
        return count;
    }

private:
    template <class... Args>
    explicit CComObject(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    CModuleLock m_moduleLock;
    std::atomic<ULONG> m_nRefs = 0;
};
