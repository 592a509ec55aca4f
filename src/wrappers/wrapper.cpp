/*
 * Gives each interface of an object its own COM identity and passes on the queries that it cannot
 * answer. QueryWrapper answers for the wrapper itself and sends the rest to the implementation,
 * which looks through the object's chain of wrappers. Construction joins that chain, and
 * destruction takes the pair out of the wrap map.
 */
#include "wrappers/wrapper.h"

#include "diagnostics/settings.h"
#include "platform/results.h"

// Each wrapper goes in front of the chain: building A, then B, leaves B leading to A.
CWrapper::CWrapper(CGSNSDKComCoClass& object, IUnknown* primary, IUnknown* impl, const IID& iid,
                   const wchar_t* interfaceName, Marshaling marshaling)
    : m_object(object), m_pNext(std::exchange(object.m_pWrappers, this)), m_pPrimary(primary), m_pImpl(impl),
      m_iid(iid), m_pszInterfaceName(interfaceName), m_marshaling(marshaling)
{
}

CWrapper::~CWrapper()
{
    if (IUnknown* marshaler = m_pFreeThreadedMarshaler)
        marshaler->Release();
    // Null when the object was never registered, as after a constructor that threw. A pair left
    // behind would answer for a later object at the same address.
    if (m_object.m_pWrapMap)
        m_object.m_pWrapMap->Remove(m_pImpl, m_pPrimary);
}

STDMETHODIMP CWrapper::GetWrapper(IUnknown** wrapper) { return Return(wrapper, m_pPrimary); }
STDMETHODIMP CWrapper::GetImpl(IUnknown** impl) { return Return(impl, m_pImpl); }
STDMETHODIMP CWrapper::GetInterfaceName(const wchar_t** name) { return Return(name, m_pszInterfaceName); }

HRESULT CWrapper::QueryWrapper(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;

    // Each wrapper is an identity of its own. That is why .NET needs IConvertible to get from one to another.
    if (iid == IID_IUnknown || iid == m_iid)
        *ppv = m_pPrimary;
    else if (iid == IID_IDispatch)
        *ppv = m_iid == IID_IEnumVARIANT ? nullptr : m_pPrimary;
    else if (iid == __uuidof(IDispatchWrap))
        *ppv = static_cast<IDispatchWrap*>(this);
    else if (iid == __uuidof(IConvertible))
        *ppv = static_cast<IConvertible*>(this);
    else if (IUnknown* marshaler = iid == IID_IMarshal ? FreeThreadedMarshaler() : nullptr)
        return marshaler->QueryInterface(iid, ppv);
    else
        return ForwardQueryInterface(iid, ppv);

    if (!*ppv)
        return E_NOINTERFACE;
    // The marshaler and the forwarded query return earlier, because whatever answers there does
    // its own counting.
    m_object.InternalAddRef();
    return S_OK;
}

HRESULT CWrapper::ForwardQueryInterface(REFIID iid, void** ppv)
{
    const HRESULT result = m_pImpl->QueryInterface(iid, ppv);
    // The answer to IID_WrapMap is no IUnknown, so the cast below must not touch it.
    if (DiagSettings::recordingEnabled && result == S_OK && iid != IID_WrapMap)
        if (const auto* returned = dynamic_cast<CWrapper*>(static_cast<IUnknown*>(*ppv)))
            InterfaceRecorder::RecordReturnedInterface(Description(), returned->Description());
    return result;
}

// Made at the first request: a project may have many thousands of wrappers, and few ever leave their apartment.
IUnknown* CWrapper::FreeThreadedMarshaler()
{
    IUnknown* existing = m_pFreeThreadedMarshaler;
    if (existing || m_marshaling != Marshaling::FreeThreaded)
        return existing;
    CComPtr<IUnknown> made;
    CoCreateFreeThreadedMarshaler(m_pPrimary, made.Put());
    // If two threads get here together, the first to store wins; the other releases its own and
    // returns the winner's, which the failed exchange put into existing.
    return m_pFreeThreadedMarshaler.compare_exchange_strong(existing, made) ? made.Detach() : existing;
}
