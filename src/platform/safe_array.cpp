#include "platform/safe_array.h"

#include "platform/com_types.h"

namespace
{
/// More than a 32-bit process can hold, so a size beyond it can only be a lie.
constexpr ULONGLONG kMaxArrayBytes = 0x7FFFFFFF;

/// Arrays within one another that a copy follows. The system's copy recurses once for each level, and a client's
/// nesting has no limit; no member takes values nested anywhere near this deep.
constexpr int kMaxCopyDepth = 32;

/// The features that say how the system copies and frees the elements.
constexpr USHORT kElementKinds = FADF_RECORD | FADF_HAVEIID | FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT;

/// The size of an element of this type, or 0 where records decide it.
std::optional<ULONG> ElementSize(VARTYPE type)
{
    switch (type)
    {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return 8;
    case VT_VARIANT:
    case VT_DECIMAL:
        return 16;
    case VT_RECORD:
        return 0;
    default:
        return std::nullopt;
    }
}

/// A record array keeps its record information just in front of its descriptor, and the system's copy calls it for
/// every element and for the copy itself: without it, or with one of another size, the array is not one of records.
bool HasRecordsOf(const SAFEARRAY* array)
{
    CComPtr<IRecordInfo> records;
    ULONG size = 0;
    return SUCCEEDED(SafeArrayGetRecordInfo(const_cast<SAFEARRAY*>(array), records.Put())) && records &&
           SUCCEEDED(records->GetSize(&size)) && size == array->cbElements;
}

bool HasKindOf(USHORT features, VARTYPE type)
{
    const USHORT kinds = features & kElementKinds;
    switch (type)
    {
    case VT_BSTR:
        return kinds == FADF_BSTR;
    case VT_VARIANT:
        return kinds == FADF_VARIANT;
    case VT_UNKNOWN:
        return kinds == FADF_UNKNOWN || kinds == (FADF_UNKNOWN | FADF_HAVEIID);
    case VT_DISPATCH:
        return kinds == FADF_DISPATCH || kinds == (FADF_DISPATCH | FADF_HAVEIID);
    case VT_RECORD:
        return kinds == FADF_RECORD;
    default:
        return kinds == 0;
    }
}

/// `depth` counts the arrays around the value.
bool IsCopyable(const VARIANT& variant, int depth)
{
    if (!(variant.vt & VT_ARRAY) || (variant.vt & VT_BYREF)) // a reference is copied as the pointer alone
        return true;
    if (depth == kMaxCopyDepth)
        return false;
    const VARTYPE type = variant.vt & VT_TYPEMASK;
    const std::optional<size_t> count = ElementCountOf(variant.parray, type);
    if (!count)
        return false;
    if (type != VT_VARIANT || *count == 0) // a null array has none
        return true;
    const auto* elements = static_cast<const VARIANT*>(variant.parray->pvData);
    for (size_t index = 0; index < *count; ++index)
        if (!IsCopyable(elements[index], depth + 1))
            return false;
    return true;
}
} // namespace

std::optional<size_t> ElementCountOf(const SAFEARRAY* array, VARTYPE type) noexcept
{
    if (!array)
        return 0;
    const std::optional<ULONG> size = ElementSize(type);
    if (!size || array->cDims == 0 || (*size != 0 && array->cbElements != *size) || array->cbElements == 0 ||
        !HasKindOf(array->fFeatures, type) || (type == VT_RECORD && !HasRecordsOf(array)))
        return std::nullopt;

    // A descriptor that a client built by hand may store no type; then its features alone must say it.
    VARTYPE stored;
    if (SUCCEEDED(SafeArrayGetVartype(const_cast<SAFEARRAY*>(array), &stored)) && stored != type)
        return std::nullopt;

    ULONGLONG count = 1;
    for (USHORT dimension = 0; dimension < array->cDims; ++dimension)
    {
        const SAFEARRAYBOUND& bound = *(array->rgsabound + dimension);
        count *= bound.cElements;
        if (count > kMaxArrayBytes / array->cbElements || LONGLONG(bound.lLbound) + bound.cElements - 1 > MAXLONG)
            return std::nullopt;
    }
    if (count > 0 && !array->pvData)
        return std::nullopt;
    return size_t(count);
}

bool IsCopyable(const VARIANT& variant) noexcept { return IsCopyable(variant, 0); }
