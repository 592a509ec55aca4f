// An event source with one dispatch interface.
#pragma once

#include "platform/com_types.h"
#include "platform/lock.h"

#include <ocidl.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

/// A connection point that lives inside its container and shares the container's reference count.
/// Sinks may come and go on any thread, also from inside an event: no lock is held while one runs.
class CConnectionPoint final : public IConnectionPoint
{
public:
    CConnectionPoint(IConnectionPointContainer& container, REFIID events) : m_container(container), m_events(events) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_container.Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

    /// Calls every sink on this thread, in the order of their slots, and answers what the last one answered.
    HRESULT Fire(DISPID event, std::span<const VARIANT> reversedArguments, bool takesResult) noexcept;

    /// Releases every sink and accepts no more.
    void Close();

private:
    CComPtr<IDispatch> SinkAt(size_t slot);

    IConnectionPointContainer& m_container;
    const IID& m_events;
    CLock m_lock;
    std::vector<CComPtr<IDispatch>> m_sinks; // a cookie is its slot plus 1; an emptied slot is used again
    bool m_bClosed = false;
};

/// The base of an event source. The object supplies IUnknown.
class IConnectionPointContainerImpl : public IConnectionPointContainer
{
public:
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

protected:
    explicit IConnectionPointContainerImpl(REFIID events) : m_point(*this, events) {}

    /// A sink of an event that is declared with a result gets a place for it.
    template <bool takesResult = false, class... Args>
    HRESULT Fire(DISPID event, Args... args)
    {
        std::array arguments{BorrowedVariant(args)...};
        std::reverse(arguments.begin(), arguments.end());
        return m_point.Fire(event, arguments, takesResult);
    }

    void DisconnectSinks() { m_point.Close(); }

private:
    CConnectionPoint m_point;
};
