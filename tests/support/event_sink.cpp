#include "support/event_sink.h"

#include <gtest/gtest.h>

class EventSink::Receiver : public TImplements<IDispatch>
{
public:
    Receiver(REFIID events, Handler handler) : m_iid(events), m_handler(std::move(handler)) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        return TImplements::QueryInterface(iid == m_iid ? IID_IDispatch : iid, ppv);
    }

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        Event event{id, {}, {}, GetCurrentThreadId()};
        for (UINT i = params->cArgs; i-- > 0;)
        {
            if (params->rgvarg[i].vt == VT_I4)
                event.numbers.push_back(params->rgvarg[i].lVal);
            else if (params->rgvarg[i].vt == VT_BSTR)
                event.text = TextOf(params->rgvarg[i].bstrVal);
        }
        {
            const std::lock_guard guard(lock);
            events.push_back(event);
        }

        const VARIANT& last = params->rgvarg[0];
        const bool isFlag = last.vt == (VT_BYREF | VT_BOOL), isAnswer = last.vt == (VT_BYREF | VT_I4);
        long answer = isFlag ? *last.pboolVal : isAnswer ? *last.plVal : 0;
        if (m_handler)
            m_handler(event, answer);
        if (isFlag)
            *last.pboolVal = answer;
        if (isAnswer)
            *last.plVal = answer;
        return S_OK;
    }

    CLock lock;
    std::vector<Event> events;

private:
    IID m_iid;
    Handler m_handler;
};

std::ostream& operator<<(std::ostream& stream, const Event& event)
{
    return stream << "event " << event.id << testing::PrintToString(event.numbers);
}

EventSink::EventSink(IUnknown* source, Handler handler)
{
    CComPtr<IConnectionPointContainer> container;
    ThrowIfFailed(source->QueryInterface(IID_PPV_ARGS(container.Put())));
    CComPtr<IEnumConnectionPoints> points;
    ThrowIfFailed(container->EnumConnectionPoints(points.Put()));
    ThrowIfFailed(points->Next(1, m_point.Put(), nullptr));
    IID events;
    ThrowIfFailed(m_point->GetConnectionInterface(&events));
    m_receiver = CComObject<Receiver>::Create(events, std::move(handler)).Get();
    ThrowIfFailed(m_point->Advise(m_receiver, &m_cookie));
}

EventSink::~EventSink() { m_point->Unadvise(m_cookie); }

std::vector<Event> EventSink::Events() const
{
    const std::lock_guard lock(m_receiver->lock);
    return m_receiver->events;
}

std::vector<Event> EventSink::Events(DISPID id) const
{
    std::vector<Event> events = Events();
    std::erase_if(events, [id](const Event& event) { return event.id != id; });
    return events;
}

std::vector<long> EventSink::Numbers(DISPID id, size_t position) const
{
    std::vector<long> numbers;
    for (const Event& event : Events(id))
        numbers.push_back(event.numbers.at(position));
    return numbers;
}

void EventSink::Clear()
{
    const std::lock_guard lock(m_receiver->lock);
    m_receiver->events.clear();
}

EventSink::Handler DuringStage(long stage, std::function<void(long& abort)> action)
{
    return [=, announced = false, done = false](const Event& event, long& abort) mutable {
        announced |= event == Event{kOnFunction, {stage}};
        if (announced && event.id == kOnBurnProgress && !std::exchange(done, true))
            action(abort);
    };
}

bool PumpUntil(const std::function<bool()>& condition)
{
    constexpr DWORD kPatienceMs = 30'000;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < kPatienceMs; Sleep(5))
    {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
        if (condition())
            return true;
    }
    return false;
}
