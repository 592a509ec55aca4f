// What clients hold in place of an implementation object: one wrapper for each of its interfaces.
#pragma once

#include "diagnostics/recorder.h"
#include "wrappers/coclass.h"
#include "wrappers/convertible.h"

#include <TQ_OrvaneSDK.h>

/// Private: leads from any interface of a wrapper to its primary one. Nothing that it hands out is counted.
struct IDispatchWrap : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetWrapper(IUnknown** wrapper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetImpl(IUnknown** impl) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInterfaceName(const wchar_t** name) = 0;
};
__CRT_UUID_DECL(IDispatchWrap, 0x3b8d60f2, 0xc914, 0x47ae, 0x8d, 0x52, 0x0f, 0xb7, 0x6e, 0x21, 0x93, 0xac)

enum class Marshaling
{
    FreeThreaded, // crosses apartments as a plain pointer
    Proxy
};

/// The part of a wrapper that is the same for every interface. A wrapper is a member of its object.
class CWrapper : public IDispatchWrap, public CConvertible
{
public:
    STDMETHODIMP GetWrapper(IUnknown** wrapper) final;
    STDMETHODIMP GetImpl(IUnknown** impl) final;
    STDMETHODIMP GetInterfaceName(const wchar_t** name) final;

    CGSNSDKComCoClass& Object() const { return m_object; }
    IUnknown* Primary() const { return m_pPrimary; }
    IUnknown* Impl() const { return m_pImpl; }
    const IID& InterfaceId() const { return m_iid; }
    CWrapper* Next() const { return m_pNext; }
    RecordedObject Description() const { return {m_pPrimary, m_pszInterfaceName, m_object.ClassName()}; }

protected:
    CWrapper(CGSNSDKComCoClass& object, IUnknown* primary, IUnknown* impl, const IID& iid, const wchar_t* interfaceName,
             Marshaling marshaling);
    ~CWrapper();

    HRESULT QueryWrapper(REFIID iid, void** ppv);

private:
    HRESULT ForwardQueryInterface(REFIID iid, void** ppv);
    IUnknown* FreeThreadedMarshaler();

    CGSNSDKComCoClass& m_object;
    CWrapper* const m_pNext;
    IUnknown* const m_pPrimary;
    IUnknown* const m_pImpl;
    const IID& m_iid;
    const wchar_t* const m_pszInterfaceName;
    const Marshaling m_marshaling;
    std::atomic<IUnknown*> m_pFreeThreadedMarshaler = nullptr;
};

/// The base of the generated IDispatchWrap_<I>, which adds a dispatcher and a body for each method.
template <class I>
class TWrapper : public std::conditional_t<std::derived_from<I, IDispatch>, IDispatchImpl<I>, I>, public CWrapper
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) final { return QueryWrapper(iid, ppv); }
    STDMETHODIMP_(ULONG) AddRef() final { return Object().InternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() final { return Object().InternalRelease(); }

protected:
    TWrapper(CGSNSDKComCoClass& object, I* impl, const wchar_t* interfaceName, Marshaling marshaling)
        : CWrapper(object, static_cast<I*>(this), impl, __uuidof(I), interfaceName, marshaling)
    {
    }
};

/// Its member Type is IDispatchWrap_<I>.
template <class I>
struct WrapperOf;
