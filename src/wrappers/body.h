// The instrumented body: what happens around the implementation in every public call.
#pragma once

#include "diagnostics/dump.h"
#include "diagnostics/settings.h"
#include "wrappers/wrapper.h"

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

/// And back. A VARIANT holds whatever the caller left there unless the member succeeded.
template <Direction D, class T>
void SwapOut(Argument<D, T>& argument, HRESULT result)
{
    if constexpr (InterfaceSlot<T> || std::same_as<T, VARIANT*>)
        if (argument.value && (InterfaceSlot<T> || result == S_OK))
            Swap(*argument.value);
}

/// The implementation's member, between the swaps. The one place where its exceptions become results.
template <class I, class Member, class... Arguments>
HRESULT Call(const CWrapper& wrapper, Member I::*member, Arguments... arguments) noexcept
{
    (SwapIn(arguments), ...);
    const HRESULT result = wrapper.Object().IsDeleted() ? E_FAIL : Guarded([&] {
        return (static_cast<I*>(wrapper.Impl())->*member)(arguments.value...);
    });
    (SwapOut(arguments, result), ...);
    return result;
}

template <class I, class Member, class... Arguments>
HRESULT CallTraced(const CWrapper& wrapper, Member I::*member, const MethodFacts& method,
                   const Arguments&... arguments) noexcept
{
    [[maybe_unused]] const auto dump = [](bool wanted, const auto& argument) {
        if (wanted)
            DumpParam(argument.typeName, argument.name, argument.value, CCallTrace::kDumpLevel, argument.masked);
    };

    const CCallTrace trace(wrapper, method);
    Diagnose([&] { (dump(Arguments::kIsInput, arguments), ...); }, CCallTrace::WriteFailure);
    const HRESULT result = Call(wrapper, member, arguments...);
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

    const HRESULT result = DiagSettings::traceEnabled ? body::CallTraced(wrapper, member, method, arguments...)
                                                      : body::Call(wrapper, member, arguments...);

    for (const RecordedArg& record : records)
        record.RegisterOutObjectName();
    return result;
}
