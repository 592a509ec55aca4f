#include "platform/connection_point.h"

#include "platform/com_object.h"

#include <olectl.h>

namespace
{
struct Connection
{
    CComPtr<IUnknown> sink;
    DWORD cookie;
};

CONNECTDATA HandOut(Connection connection) { return {connection.sink.Detach(), connection.cookie}; }
IConnectionPoint* HandOut(CComPtr<IConnectionPoint> point) { return point.Detach(); }

/// A standard enumerator over its own copy of the items.
template <class I, class Item>
class TSnapshotEnumerator : public TImplements<I>
{
public:
    TSnapshotEnumerator(std::vector<Item> items, size_t next) : m_items(std::move(items)), m_nNext(next) {}

    static HRESULT Create(const std::vector<Item>& items, size_t next, I** enumerator)
    {
        if (!enumerator)
            return E_POINTER;
        *enumerator = nullptr;
        return Guarded([&] {
            *enumerator = CComObject<TSnapshotEnumerator>::Create(items, next).Detach();
            return S_OK;
        });
    }

    STDMETHODIMP Next(ULONG count, decltype(HandOut(Item{}))* items, ULONG* fetched) override
    {
        if (!items || (count != 1 && !fetched))
            return E_POINTER;
        ULONG taken = 0;
        while (taken < count && m_nNext < m_items.size())
            items[taken++] = HandOut(m_items[m_nNext++]);
        if (fetched)
            *fetched = taken;
        return taken == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override
    {
        const size_t skipped = std::min<size_t>(count, m_items.size() - m_nNext);
        m_nNext += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override
    {
        m_nNext = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(I** clone) override { return Create(m_items, m_nNext, clone); }

private:
    std::vector<Item> m_items;
    size_t m_nNext;
};
} // namespace

STDMETHODIMP CConnectionPoint::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    const bool known = iid == IID_IUnknown || iid == IID_IConnectionPoint;
    *ppv = known ? CComPtr<IConnectionPoint>(this).Detach() : nullptr;
    return known ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_events;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = CComPtr(&m_container).Detach();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (cookie)
        *cookie = 0;
    if (!sink || !cookie)
        return E_POINTER;
    CComPtr<IDispatch> events;
    if (FAILED(sink->QueryInterface(m_events, reinterpret_cast<void**>(events.Put()))))
        return CONNECT_E_CANNOTCONNECT;

    return Guarded([&] {
        const std::lock_guard lock(m_lock);
        if (m_bClosed)
            return E_FAIL;
        const size_t slot = std::ranges::find(m_sinks, nullptr, &CComPtr<IDispatch>::Get) - m_sinks.begin();
        m_sinks.resize(std::max(m_sinks.size(), slot + 1));
        m_sinks[slot] = std::move(events);
        *cookie = slot + 1;
        return S_OK;
    });
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie)
{
    CComPtr<IDispatch> sink; // released after the lock
    const std::lock_guard lock(m_lock);
    if (const size_t slot = cookie - 1; slot < m_sinks.size())
        sink = std::move(m_sinks[slot]);
    return sink ? S_OK : CONNECT_E_NOCONNECTION;
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    return Guarded([&] {
        std::vector<Connection> snapshot;
        {
            const std::lock_guard lock(m_lock);
            for (size_t slot = 0; slot < m_sinks.size(); ++slot)
                if (m_sinks[slot])
                    snapshot.push_back({m_sinks[slot].Get(), slot + 1});
        }
        return TSnapshotEnumerator<IEnumConnections, Connection>::Create(snapshot, 0, connections);
    });
}

CComPtr<IDispatch> CConnectionPoint::SinkAt(size_t slot)
{
    const std::lock_guard lock(m_lock);
    return slot < m_sinks.size() ? m_sinks[slot] : CComPtr<IDispatch>();
}

HRESULT CConnectionPoint::Fire(DISPID event, std::span<const VARIANT> reversedArguments, bool takesResult) noexcept
{
    return Guarded([&] {
        const size_t slots = (std::lock_guard(m_lock), m_sinks.size());
        HRESULT result = S_OK;
        for (size_t slot = 0; slot < slots; ++slot)
        {
            const CComPtr<IDispatch> sink = SinkAt(slot);
            if (!sink)
                continue;
            std::vector arguments(reversedArguments.begin(), reversedArguments.end());
            DISPPARAMS params{arguments.data(), nullptr, arguments.size(), 0};
            CComVariant unused;
            result = sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                  takesResult ? &unused : nullptr, nullptr, nullptr);
        }
        return result;
    });
}

void CConnectionPoint::Close()
{
    std::vector<CComPtr<IDispatch>> sinks; // released after the lock
    const std::lock_guard lock(m_lock);
    m_bClosed = true;
    sinks.swap(m_sinks);
}

STDMETHODIMP IConnectionPointContainerImpl::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    using Enumerator = TSnapshotEnumerator<IEnumConnectionPoints, CComPtr<IConnectionPoint>>;
    return Guarded([&] { return Enumerator::Create({&m_point}, 0, points); });
}

STDMETHODIMP IConnectionPointContainerImpl::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    IID events;
    m_point.GetConnectionInterface(&events);
    *point = iid == events ? CComPtr<IConnectionPoint>(&m_point).Detach() : nullptr;
    return *point ? S_OK : CONNECT_E_NOCONNECTION;
}
