#pragma once

#include "platform/com_object.h"
#include "platform/lock.h"

#include <ocidl.h>

#include <functional>
#include <ostream>
#include <vector>

enum BurnEvent : DISPID
{
    kOnFunction = 1,
    kOnBurnProgress,
    kOnBurnTotalStep,
    kOnRemainTime
};

enum DeviceEvent : DISPID
{
    kOnDeviceChange = 1,
    kOnFeedbackMsg,
    kOnFeedbackSMsg,
    kOnDeviceProgress,
    kOnDeviceTotalStep
};

constexpr DISPID kOnException = 1;

/// Two events are equal when their identifiers and numbers are.
struct Event
{
    DISPID id;
    std::vector<long> numbers; // the VT_I4 arguments, first parameter first
    std::wstring text = {};    // the VT_BSTR argument
    DWORD thread = 0;

    bool operator==(const Event& other) const { return id == other.id && numbers == other.numbers; }
};

std::ostream& operator<<(std::ostream& stream, const Event& event);

/// Listens to the one event interface of a source while it lives.
class EventSink
{
public:
    /// Runs inside each event. `answer` is the by-reference argument (an abort flag or an answer), where there is one.
    using Handler = std::function<void(const Event& event, long& answer)>;

    explicit EventSink(IUnknown* source, Handler handler = {});
    EventSink(const EventSink&) = delete;
    ~EventSink();

    /// The events so far, or those of one kind.
    std::vector<Event> Events() const;
    std::vector<Event> Events(DISPID id) const;

    /// The first numbers of the events of one kind, or the numbers at another position.
    std::vector<long> Numbers(DISPID id, size_t position = 0) const;

    void Clear();

private:
    class Receiver;

    CComPtr<Receiver> m_receiver;
    CComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

/// A handler for a burn manager's sink that runs an action once, at the first progress after a stage was announced.
EventSink::Handler DuringStage(long stage, std::function<void(long& abort)> action);

inline void Abort(long& abort) { abort = VARIANT_TRUE; }

/// Dispatches this thread's messages until the condition holds; false when it still does not after half a minute.
bool PumpUntil(const std::function<bool()>& condition);
