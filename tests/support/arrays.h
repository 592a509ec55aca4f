// Arrays in VARIANTs, built as a client builds them.
#pragma once

#include "platform/com_types.h"

#include <algorithm>
#include <initializer_list>

/// An array made by the system, with its elements copied in. The elements stay the caller's.
template <class Element>
VARIANT ArrayOf(VARTYPE type, std::initializer_list<Element> elements)
{
    VARIANT array{};
    array.vt = VT_ARRAY | type;
    array.parray = SafeArrayCreateVector(type, 0, elements.size());
    std::ranges::copy(elements, static_cast<Element*>(array.parray->pvData));
    return array;
}

/// Arrays of one VARIANT, each in the next, around the innermost value.
inline VARIANT Nested(int arrays, VARIANT inner = BorrowedVariant(7))
{
    for (int level = 0; level < arrays; ++level)
        inner = ArrayOf(VT_VARIANT, {inner});
    return inner;
}

/// An array of records whose descriptor has no record information in front of it, though the system's copy needs it.
inline VARIANT RecordsWithoutTheirInformation(ULONG count)
{
    constexpr ULONG kRecordSize = 8;
    VARIANT records{};
    records.vt = VT_ARRAY | VT_RECORD;
    if (FAILED(SafeArrayAllocDescriptorEx(VT_RECORD, 1, &records.parray)))
        return records;
    records.parray->cbElements = kRecordSize;
    records.parray->rgsabound[0] = {count, 0};
    SafeArrayAllocData(records.parray);
    return records;
}
