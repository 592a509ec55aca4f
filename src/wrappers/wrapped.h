// The bases from which an implementation class is put together.
#pragma once

#include "platform/connection_point.h"
#include "platform/results.h"
#include "wrapper_classes.h"

/// One face of an object: hands IUnknown to the object as a whole.
template <class Base>
class TFace : public Base, public virtual CGSNSDKComCoClass
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) final { return InternalQueryInterface(iid, ppv); }
    STDMETHODIMP_(ULONG) AddRef() final { return InternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() final { return InternalRelease(); }

protected:
    using Base::Base;
};

/// Clients never get here: the wrapper answers IDispatch.
template <class I>
class TDispatchStubs : public I
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) { return E_NOTIMPL; }
};

/// A public interface with its wrapper. A class names its default interface last.
///
/// Members take and hand out implementation pointers, find their [out] texts and interfaces null, and may throw:
/// the body turns an exception into its HRESULT.
template <class I>
class TWrapped : public TFace<TDispatchStubs<I>>
{
private:
    typename WrapperOf<I>::Type m_Wrap{*this, this};
};

/// The connection point of an event source. Its sinks are released with the deletion.
class CEventSource : public TFace<IConnectionPointContainerImpl>
{
protected:
    explicit CEventSource(REFIID events) : TFace(events) {}

    void OnDelete() noexcept override { DisconnectSinks(); }
};
