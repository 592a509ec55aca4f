#include "diagnostics/GSNSDKHelper.h"

namespace
{
/// More than a 32-bit process can hold, so a count beyond it can only be a lie.
constexpr ULONGLONG kMaxArrayBytes = 0x7FFFFFFF;

USHORT FeatureOf(VARTYPE type) { return type == VT_VARIANT ? FADF_VARIANT : FADF_BSTR; }
} // namespace

std::optional<size_t> CountOfElements(const SAFEARRAY* array, VARTYPE type, ULONG size) noexcept
{
    if (!array)
        return 0; // walked as an empty array, as ever
    if (array->cDims == 0 || array->cbElements != size)
        return std::nullopt;

    // A descriptor that a client built by hand may not say its type; then its features must.
    VARTYPE stored;
    if (SUCCEEDED(SafeArrayGetVartype(const_cast<SAFEARRAY*>(array), &stored)) ? stored != type
                                                                               : !(array->fFeatures & FeatureOf(type)))
        return std::nullopt;

    ULONGLONG count = 1;
    for (USHORT dimension = 0; dimension < array->cDims; ++dimension)
    {
        const SAFEARRAYBOUND& bound = *(array->rgsabound + dimension);
        count *= bound.cElements;
        if (count > kMaxArrayBytes / size || LONGLONG(bound.lLbound) + bound.cElements - 1 > MAXLONG)
            return std::nullopt;
    }
    if (count > 0 && !array->pvData)
        return std::nullopt;
    return size_t(count);
}
