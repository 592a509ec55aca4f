/*
 * Writes the trace lines around a call and makes the one call whose results fill an array,
 * IEnumVARIANT::Next. There the member runs first, then the number of items given is settled, and
 * only that many are exchanged for wrappers.
 */
#include "wrappers/body.h"

#include "diagnostics/trace.h"

CCallTrace::CCallTrace(const CWrapper& wrapper, const MethodFacts& method) noexcept
    : m_wrapper(wrapper), m_method(method)
{
    Write(L"Enter", kNoDuration);
}

// Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 0x20, 32 ms.
void CCallTrace::Leave() const noexcept { Write(L"Leave", GetTickCount() - m_dwStart); }

void CCallTrace::Write(const wchar_t* event, DWORD duration) const noexcept
{
    Quietly([&] {
        WriteEnterLeaveLine(Format(L"%s %s::%s", event, m_wrapper.Description().interfaceName, m_method.name), 0,
                            duration);
        WriteResourceLine(0);
    });
}

void CCallTrace::WriteResult(HRESULT result) { DumpHResult(L"ReturnedValue", result, kDumpLevel); }

void CCallTrace::WriteFailure(std::wstring_view text) noexcept
{
    Quietly([&] { WriteTraceLine(text, kDumpLevel); });
}

HRESULT body::Call(const CWrapper& wrapper, EnumNext member, In<ULONG> count, Out<VARIANT*> items,
                   Out<ULONG*> fetched) noexcept
{
    ULONG given = 0;
    const HRESULT result = wrapper.Object().IsDeleted() ? E_FAIL : Guarded([&] {
        return (static_cast<IEnumVARIANT*>(wrapper.Impl())->*member)(count.value, items.value,
                                                                     fetched.value ? &given : nullptr);
    });
    if (!fetched.value) // then S_OK is the count: all that were asked for
        given = result == S_OK ? count.value : 0;
    // Keeps the loop inside the caller's array: a member that claims 5 when 3 were asked for
    // counts as 3.
    given = std::min(given, count.value);
    for (ULONG item = 0; items.value && item < given; ++item)
        Swap(items.value[item]);
    if (fetched.value)
        *fetched.value = given;
    return result;
}
