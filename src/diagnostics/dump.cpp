/*
 * Writes a VARIANT to the trace according to its type tag. DumpVariant passes a plain value to
 * DumpParam under a fixed type name, and an array to DumpElements, which calls DumpParam for each
 * element one level deeper. An element that is itself a VARIANT comes back to DumpVariant, so the
 * two recurse until the level limit stops them.
 */
#include "diagnostics/dump.h"

#include "diagnostics/settings.h"
#include "diagnostics/trace.h"

namespace
{
template <class Element>
void DumpElements(const wchar_t* typeName, const std::wstring& name, const SAFEARRAY* array, int level)
{
    const auto elements = ElementsOf<Element>(array);
    if (!elements)
        throw DiagnosticFailure::Unsupported(DiagnosticFailure::kDumpedArray);
    int position = 0;
    // Elements of "args" appear as args[0], args[1] and so on, counted from 0 whatever the array's
    // lower bound.
    for (const Element& element : *elements)
        DumpParam(typeName, Format(L"%s[%d]", name.c_str(), position++), element, level);
}
} // namespace

void DumpLine(const std::wstring& name, const std::wstring& value, int level)
{
    WriteTraceLine(Format(L"%-16s: %s\n", name.c_str(), value.c_str()), level);
}

void DumpVariant(const wchar_t* typeName, const std::wstring& name, const VARIANT& value, int level)
{
    if (level > DiagSettings::maxTraceLevel)
        return;
    const bool isArray = (value.vt & (VT_ARRAY | VT_BYREF)) == VT_ARRAY;
    if (isArray)
        DumpLine(name, Format(L"(%s:VT_ARRAY)", typeName), level);

    switch (value.vt)
    {
    case VT_EMPTY:
        return DumpLine(name, L"[EMPTY]", level);
    case VT_I4:
        return DumpParam(L"INT", name, value.lVal, level);
    case VT_BSTR:
        return DumpParam(L"BSTR", name, value.bstrVal, level);
    case VT_DISPATCH:
        return DumpParam(L"IDispatch*", name, value.pdispVal, level);
    case VT_BOOL:
        return DumpParam(L"VARIANT_BOOL", name, value.boolVal, level);
    case VT_ARRAY | VT_VARIANT:
        return DumpElements<VARIANT>(L"VARIANT", name, value.parray, level + 1);
    case VT_ARRAY | VT_BSTR:
        return DumpElements<BSTR>(L"BSTR", name, value.parray, level + 1);
    }
    // The heading of an unknown array is already written by now: VT_ARRAY | VT_I4 ends as
    // kDumpedArray, VT_R8 as kDumpedVariant.
    throw DiagnosticFailure::Unsupported(isArray ? DiagnosticFailure::kDumpedArray : DiagnosticFailure::kDumpedVariant);
}
