// The value of a parameter, as lines of the trace.
#pragma once

#include "diagnostics/GSNSDKHelper.h"
#include "enum_tables.h"

/// One line: the name in its column, then the value.
void DumpLine(const std::wstring& name, const std::wstring& value, int level);

/// Throws a DiagnosticFailure for a type that it does not know.
void DumpVariant(const wchar_t* typeName, const std::wstring& name, const VARIANT& value, int level);

// The type picks the format at compile time, and the order of the branches matters: BSTR is itself
// a pointer, and ULONGLONG is integral too, so both must be caught before the general cases.
template <class T>
void DumpParam(const wchar_t* typeName, const std::wstring& name, T value, int level, bool masked = false)
{
    const auto line = [&](const wchar_t* format, auto... values) { DumpLine(name, Format(format, values...), level); };

    if constexpr (std::same_as<T, BSTR>)
    {
        line(L"\"%s\" (0x%08x)", masked ? kMask : value ? value : L"<NULL>", value);
    }
    else if constexpr (std::same_as<T, VARIANT>)
    {
        DumpVariant(typeName, name, value, level);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        const wchar_t* constant = kEnumTable<T>.NameOf(value);
        line(L"%s.%s (%dd %uu 0x%08x)", kEnumTable<T>.name, constant ? constant : L"Undefined", value, value, value);
    }
    else if constexpr (std::same_as<T, double>)
    {
        line(L"%g (double)", value);
    }
    else if constexpr (std::same_as<T, ULONGLONG>)
    {
        line(L"%I64dd %I64uu (0x%16I64x)", value, value, value);
    }
    else if constexpr (std::integral<T>)
    {
        // Widening to int keeps the sign: VARIANT_TRUE shows as -1d 4294967295u (0xffffffff).
        line(L"%dd %uu (0x%08x)", int(value), int(value), int(value));
    }
    else if constexpr (InterfacePointer<T> || std::same_as<T, VARIANT*>)
    {
        // These end the descent: a VARIANT* is shown by its address, and what it points to is not
        // written.
        line(L"0x%08x (%s)", value, typeName);
    }
    else
    {
        // The shorter format leaves typeName unused, which the printf family allows; the line for
        // the pointee names the type instead.
        line(InterfaceSlot<T> || std::same_as<T, BSTR*> ? L"0x%08x" : L"0x%08x (%s)", value, typeName);
        // Keeps what stands before the first asterisk: IBurnPrj** becomes "struct IBurnPrj * ". A
        // null pointer gets its own line and no second one.
        const std::wstring pointee = L"struct " + std::wstring(typeName, wcscspn(typeName, L"*")) + L" * ";
        if (value)
            DumpParam(pointee.c_str(), L'*' + name, *value, level + 1);
    }
}
