// The instrumented body: what happens around the implementation in every public call.
#pragma once

#include "diagnostics/dump.h"
#include "diagnostics/settings.h"
#include "wrappers/wrapper.h"

#include <tuple>

struct MethodFacts
{
    const wchar_t* name;         // as in the table of operations: get_Copies
    const wchar_t* recordedName; // as in a script: Copies
    Statement statement;
};

/// The lines of the trace that do not depend on the parameters.
class CCallTrace
{
public:
    static constexpr int kDumpLevel = 1;

    /// Writes the entry lines.
    CCallTrace(const CWrapper& wrapper, const MethodFacts& method) noexcept;
    void Leave() const noexcept;

    static void WriteResult(HRESULT result);
    static void WriteFailure(std::wstring_view text) noexcept;

private:
    void Write(const wchar_t* event, DWORD duration) const noexcept;

    const CWrapper& m_wrapper;
    const MethodFacts& m_method;
    const DWORD m_dwStart = GetTickCount();
};

namespace body
{
template <InterfacePointer T>
void Swap(T& pointer)
{
    pointer = static_cast<T>(SwapViaWrapMap(pointer));
}

inline void Swap(VARIANT& variant)
{
    if (variant.vt == VT_DISPATCH)
        Swap(variant.pdispVal);
}

/// From what a client passes to what the implementation takes.
template <Direction D, class T>
void SwapIn(Argument<D, T>& argument)
{
    if constexpr (InterfacePointer<T> || std::same_as<T, VARIANT>)
    {
        Swap(argument.value);
    }
    else if constexpr (D == Direction::InOut && InterfaceSlot<T>)
    {
        if (argument.value)
            Swap(*argument.value);
    }
}

/// And back.
template <Direction D, class T>
void SwapOut(Argument<D, T>& argument)
{
    if constexpr (InterfaceSlot<T>)
        if (argument.value)
            Swap(*argument.value);
}

/// What the member is given for an argument: the argument itself.
template <class T>
class TMemberSlot
{
public:
    explicit TMemberSlot(T value) : m_value(value) {}
    T Get() const { return m_value; }
    void Deliver() {}

private:
    const T m_value;
};

/// A returned VARIANT is written into one of the body's own. What the caller left in its slot may be anything, and a
/// member that fails writes nothing there, so the slot is never read: only what the member wrote reaches it, as a
/// wrapper.
template <>
class TMemberSlot<VARIANT*>
{
public:
    explicit TMemberSlot(VARIANT* slot) : m_pSlot(slot) {}
    VARIANT* Get() { return m_pSlot ? &m_written : nullptr; }
    void Deliver()
    {
        if (!m_pSlot || m_written.vt == VT_EMPTY)
            return;
        Swap(m_written);
        *m_pSlot = m_written;
    }

private:
    VARIANT* const m_pSlot;
    VARIANT m_written{}; // VT_EMPTY
};

/// The implementation's member, between the swaps. The one place where its exceptions become results.
template <class I, class Member, class... Arguments>
HRESULT Call(const CWrapper& wrapper, Member I::*member, Arguments... arguments) noexcept
{
    (SwapIn(arguments), ...);
    std::tuple<TMemberSlot<typename Arguments::Type>...> slots(arguments.value...);
    const HRESULT result = wrapper.Object().IsDeleted() ? E_FAIL : Guarded([&] {
        return std::apply([&](auto&... slot) { return (static_cast<I*>(wrapper.Impl())->*member)(slot.Get()...); },
                          slots);
    });
    std::apply([](auto&... slot) { (slot.Deliver(), ...); }, slots);
    (SwapOut(arguments), ...);
    return result;
}

/// IEnumVARIANT::Next writes as many VARIANTs as it gives into the caller's array, whose length is the number asked
/// for: no copy of the body's could stand in for it. So only those that it gave are exchanged for their wrappers.
using EnumNext = HRESULT (STDMETHODCALLTYPE IEnumVARIANT::*)(ULONG, VARIANT*, ULONG*);
HRESULT Call(const CWrapper& wrapper, EnumNext member, In<ULONG> count, Out<VARIANT*> items,
             Out<ULONG*> fetched) noexcept;

/// The trace of a call around whatever answers it.
template <class Answer, class... Arguments>
HRESULT Traced(const CWrapper& wrapper, const MethodFacts& method, Answer answer,
               const Arguments&... arguments) noexcept
{
    [[maybe_unused]] const auto dump = [](bool wanted, const auto& argument) {
        if (wanted)
            DumpParam(argument.typeName, argument.name, argument.value, CCallTrace::kDumpLevel, argument.masked);
    };

    const CCallTrace trace(wrapper, method);
    Diagnose([&] { (dump(Arguments::kIsInput, arguments), ...); }, CCallTrace::WriteFailure);
    const HRESULT result = answer();
    trace.Leave();
    Diagnose(
        [&] {
            (dump(Arguments::kIsOutput, arguments), ...);
            CCallTrace::WriteResult(result);
        },
        CCallTrace::WriteFailure);
    return result;
}
} // namespace body

/// Records, traces and makes one call. With diagnostics off it formats, allocates and times nothing.
template <class I, class Member, class... Arguments>
HRESULT RunBody(const CWrapper& wrapper, Member I::*member, const MethodFacts& method,
                const Arguments&... arguments) noexcept
{
    const auto pin = PinOf(&wrapper.Object()); // the call, or a sink inside it, may delete the object

    RecordedArgs records;
    if (DiagSettings::recordingEnabled)
        records =
            InterfaceRecorder::RecordCall(method.statement, method.recordedName, wrapper.Description(), arguments...);

    const auto call = [&] { return body::Call(wrapper, member, arguments...); };
    const HRESULT result = DiagSettings::traceEnabled ? body::Traced(wrapper, method, call, arguments...) : call();

    for (const RecordedArg& record : records)
        record.RegisterOutObjectName();
    return result;
}

/// A call that failed before it reached its body, as a worker that is gone or an argument that cannot be copied for
/// it makes one, is in the trace all the same, where the caller made it. Being no call that a replay could make, it is
/// not recorded.
template <class... Arguments>
void TraceRefusal(const CWrapper& wrapper, const MethodFacts& method, HRESULT result,
                  const Arguments&... arguments) noexcept
{
    if (DiagSettings::traceEnabled)
        body::Traced(
            wrapper, method, [result] { return result; }, arguments...);
}
