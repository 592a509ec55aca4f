/*
 * Decides how long an object's storage lives and which interface pointer answers a query. Pins
 * keep the storage: one is the creator's, and all client references together hold one more, taken
 * at the first and given up at the last. Delete ends the object but passes the creator's pin to a
 * ring of recent deletions if a client ever held it.
 */
#include "wrappers/coclass.h"

#include "wrappers/wrapper.h"

#include <ocidl.h>

namespace
{
/// Takes over the pins of the objects deleted last. A client that counts nothing, as it may, often still touches a
/// pointer right after the deletion, and then meets a refusal instead of freed memory.
void KeepForAWhile(CGSNSDKComCoClass* object)
{
    constinit static std::atomic<CGSNSDKComCoClass*> kept[256];
    constinit static std::atomic<size_t> next;
    // The pin of object moves into the slot, and the one found there is given up: the 257th
    // deletion lets go of the first.
    const Pinned<CGSNSDKComCoClass> oldest(kept[next++ % std::size(kept)].exchange(object));
}
} // namespace

HRESULT CGSNSDKComCoClass::InternalQueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (iid == IID_WrapMap && IsSwapped())
    {
        *ppv = m_pWrapMap;
        return S_OK;
    }
    // The wrapper's own query does the counting. IDispatch goes to the head of the chain, the
    // wrapper built last.
    for (CWrapper* wrapper = m_pWrappers; wrapper; wrapper = wrapper->Next())
        if (iid == wrapper->InterfaceId() || iid == IID_IDispatch)
            return wrapper->Primary()->QueryInterface(iid, ppv);

    *ppv = iid == IID_IUnknown                    ? m_pWrappers->Impl()
           : iid == IID_IConnectionPointContainer ? dynamic_cast<IConnectionPointContainer*>(this)
                                                  : nullptr;
    if (!*ppv)
        return E_NOINTERFACE;
    InternalAddRef();
    return S_OK;
}

ULONG CGSNSDKComCoClass::InternalAddRef()
{
    const ULONG count = ++m_nClientRefs;
    if (count == 1)
    {
        m_bHandedOut = true;
        Pin();
    }
    return m_bCounted ? count : 0;
}

ULONG CGSNSDKComCoClass::InternalRelease()
{
    ULONG before = m_nClientRefs;
    while (before > 0 && !m_nClientRefs.compare_exchange_weak(before, before - 1))
    {
    }
    // Worked out before Unpin, which may delete this object.
    const ULONG result = m_bCounted && before > 0 ? before - 1 : 0;
    if (before == 1)
        Unpin();
    return result;
}

void CGSNSDKComCoClass::Unpin()
{
    if (--m_nPins == 0)
        delete this;
}

void CGSNSDKComCoClass::Delete() noexcept
{
    // Set before OnDelete, so that calls arriving during the teardown are already refused.
    m_bDeleted = true;
    OnDelete();
    m_bHandedOut ? KeepForAWhile(this) : Unpin();
}

void CGSNSDKComCoClass::Register(WrapMap& map, const wchar_t* className, bool counted)
{
    m_pWrapMap = &map;
    m_pszClassName = className;
    m_bCounted = counted;
    for (CWrapper* wrapper = m_pWrappers; wrapper; wrapper = wrapper->Next())
        map.Enter(wrapper->Impl(), wrapper->Primary());
}
