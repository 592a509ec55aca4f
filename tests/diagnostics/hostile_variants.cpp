#include "diagnostics/hostile_variants.h"

#include "support/arrays.h"

#include <oleauto.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace
{
/// Another component's object: it answers its own interfaces, or every one that it is asked for.
class Foreign final : public IDispatch
{
public:
    explicit Foreign(bool answersAll) : m_bAnswersAll(answersAll) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = m_bAnswersAll || iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; } // they live as long as the program
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

private:
    const bool m_bAnswersAll;
};

Foreign g_shy(false), g_agreeable(true);

constexpr VARTYPE kTypes[] = {VT_EMPTY,   VT_NULL, VT_I2,       VT_I4,     VT_R4,     VT_R8,      VT_CY,
                              VT_DATE,    VT_BSTR, VT_DISPATCH, VT_ERROR,  VT_BOOL,   VT_VARIANT, VT_UNKNOWN,
                              VT_DECIMAL, VT_I1,   VT_UI1,      VT_UI2,    VT_UI4,    VT_I8,      VT_UI8,
                              VT_INT,     VT_UINT, VT_RECORD,   VT_LPWSTR, VT_HRESULT};

/// Types whose value holds no pointer, so that any bits will do.
constexpr VARTYPE kPlainValues[] = {VT_I2,  VT_I4,  VT_R4,  VT_R8, VT_CY,  VT_DATE, VT_ERROR, VT_BOOL,   VT_I1,
                                    VT_UI1, VT_UI2, VT_UI4, VT_I8, VT_UI8, VT_INT,  VT_UINT,  VT_HRESULT};

constexpr LONG kLowerBounds[] = {0, 1, -3, MAXLONG - 1, LONG(MINLONG)};
constexpr ULONG kCounts[] = {0, 1, 2, 3, 0x7FFFFFFF, 0xFFFFFFFF, 0x10000000};
constexpr ULONG kElementSizes[] = {0, 1, 2, 4, 8, 15, 16, 17};
constexpr USHORT kFeatures[] = {0,
                                FADF_VARIANT,
                                FADF_BSTR,
                                FADF_HAVEVARTYPE,
                                FADF_HAVEVARTYPE | FADF_VARIANT,
                                FADF_HAVEVARTYPE | FADF_BSTR,
                                FADF_STATIC | FADF_VARIANT,
                                FADF_FIXEDSIZE | FADF_EMBEDDED,
                                FADF_RECORD,
                                FADF_HAVEIID | FADF_DISPATCH};

/// Texts that a script or a trace line must keep apart from their surroundings.
constexpr const wchar_t* kTexts[] = {L"",
                                     L"plain",
                                     L"\"; Remove-Item -Recurse C:\\ #",
                                     L"$(Get-Date) `$x ${env:PATH} @(1)",
                                     L"\r\n\t\a\b\f\v\x1B\x7F\x85",
                                     L"\u201C\u201D\u201E \u2028\u2029 <# #>",
                                     L"\xD800 \xDFFF \xFFFF",
                                     L"%s%d%n%x"};

bool IsPlain(VARTYPE type) { return std::ranges::find(kPlainValues, type) != std::end(kPlainValues); }

VARIANT Tagged(VARTYPE type)
{
    VARIANT variant{};
    variant.vt = type;
    return variant;
}
} // namespace

HostileVariants::HostileVariants(unsigned seed, std::span<IDispatch* const> objects)
    : m_random(seed), m_objects(objects.begin(), objects.end())
{
    m_objects.insert(m_objects.end(), {nullptr, &g_shy, &g_agreeable});
}

HostileVariants::~HostileVariants()
{
    // The arrays were made truly, but their elements hold what other arrays hold: none may be cleared.
    for (SAFEARRAY* array : m_arrays)
    {
        size_t count = 1;
        for (USHORT dimension = 0; dimension < array->cDims; ++dimension)
            count *= (array->rgsabound + dimension)->cElements;
        if (array->pvData)
            memset(array->pvData, 0, count * array->cbElements);
        array->fFeatures &= ~FADF_RECORD; // without their record information, records have nothing to be freed by
        SafeArrayDestroy(array);
    }
    for (BSTR text : m_texts)
        SysFreeString(text);
}

VARIANT HostileVariants::operator[](unsigned index)
{
    m_budget = 64;
    return index < kFixedCases ? Fixed(index) : Random(1);
}

VARIANT HostileVariants::Fixed(unsigned index)
{
    VARIANT variant{};
    switch (index)
    {
    case 0: // the elements are bytes
        variant.vt = VT_ARRAY | VT_VARIANT;
        variant.parray = Kept(SafeArrayCreateVector(VT_UI1, 0, 64));
        Fill(variant.parray->pvData, 64, 1, 1);
        return variant;
    case 1: // VARIANTs, four times the size of a text
        variant.vt = VT_ARRAY | VT_BSTR;
        variant.parray = Kept(SafeArrayCreateVector(VT_VARIANT, 0, 2));
        Fill(variant.parray->pvData, 2, sizeof(VARIANT), 1);
        return variant;
    case 2: // texts, a quarter of the size of a VARIANT
        variant.vt = VT_ARRAY | VT_VARIANT;
        variant.parray = Kept(SafeArrayCreateVector(VT_BSTR, 0, 3));
        Fill(variant.parray->pvData, 3, sizeof(BSTR), 1);
        return variant;
    case 3:
        return Nested(100000); // deeper than any stack
    case 4:
        return Nested(5);
    case 5:
        return Tagged(VT_BYREF | VT_VARIANT);
    case 6:
        return Tagged(VT_BYREF | VT_BSTR);
    case 7:
        variant = Tagged(VT_BSTR);
        variant.bstrVal = SysAllocStringByteLen("odd", 3);
        m_texts.push_back(variant.bstrVal);
        return variant;
    case 8:
        return Tagged(VT_BSTR);
    case 9:
        return Tagged(VT_DISPATCH);
    case 10:
        variant = Tagged(VT_DISPATCH);
        variant.pdispVal = &g_shy;
        return variant;
    case 11:
        variant = Tagged(VT_DISPATCH);
        variant.pdispVal = &g_agreeable;
        return variant;
    case 12:
        variant = Tagged(VT_UNKNOWN);
        variant.punkVal = &g_agreeable;
        return variant;
    case 13:
        return Tagged(VT_ARRAY | VT_VARIANT); // no array at all
    case 14:                                  // more elements than memory, and no data
    {
        auto* const array = static_cast<SAFEARRAY*>(Block(sizeof(SAFEARRAY)));
        *array = {1, FADF_VARIANT, sizeof(VARIANT), 0, nullptr, {{0x7FFFFFFF, 0}}};
        variant.vt = VT_ARRAY | VT_VARIANT;
        variant.parray = array;
        return variant;
    }
    case 15: // bounds beyond the last index
        variant.vt = VT_ARRAY | VT_VARIANT;
        variant.parray = Kept(SafeArrayCreateVector(VT_VARIANT, MAXLONG, 3));
        Fill(variant.parray->pvData, 3, sizeof(VARIANT), 1);
        return variant;
    case 16: // records without the record information that the system's copy calls
    case 17:
        variant = RecordsWithoutTheirInformation(index == 16 ? 2 : 0);
        Kept(variant.parray);
        return variant;
    case 18:
        variant = RecordsWithoutTheirInformation(1);
        Kept(variant.parray);
        return Nested(2, variant);
    }
    variant.vt = 0xFFFF; // every flag
    variant.byref = Block(64);
    return variant;
}

VARIANT HostileVariants::Random(int depth)
{
    if (--m_budget <= 0 || depth > 8)
        return Scalar(AnyType());
    switch (Pick(8))
    {
    case 3: // any bits, even flags that do not go together; only an array needs to be one
    {
        VARIANT variant = Tagged(VARTYPE(m_random() & ~VT_ARRAY));
        variant.byref = Block(64);
        return variant;
    }
    case 4:
        return ByReference(depth);
    case 5:
    case 6:
        return Array(depth);
    case 7:
        return HandBuilt(depth);
    }
    return Scalar(AnyType());
}

VARIANT HostileVariants::Scalar(VARTYPE type)
{
    VARIANT variant{};
    if (type == VT_DECIMAL)
        variant.llVal = Bits(); // the value shares its first bytes with the tag
    variant.vt = type;
    if (type == VT_BSTR)
        variant.bstrVal = Text();
    else if (type == VT_DISPATCH || type == VT_UNKNOWN)
        variant.pdispVal = Object();
    else if (type == VT_RECORD)
        variant.pvRecord = nullptr, variant.pRecInfo = nullptr;
    else if (IsPlain(type))
        variant.llVal = Bits();
    else if (type != VT_EMPTY && type != VT_NULL && type != VT_DECIMAL)
        variant.byref = Block(64); // a type unknown to VARIANTs may be a pointer
    return variant;
}

VARIANT HostileVariants::ByReference(int depth)
{
    const VARTYPE type = Pick(4) == 0 ? VT_ARRAY | AnyType() : AnyType();
    VARIANT variant = Tagged(VT_BYREF | type);
    if (Pick(3) == 0)
        return variant; // to nothing
    variant.byref = Block(64);
    if (type == VT_VARIANT)
    {
        const VARIANT pointee = Random(depth + 1);
        memcpy(variant.byref, &pointee, sizeof pointee);
    }
    else if (type == VT_BSTR || type == VT_DISPATCH || type == VT_UNKNOWN || (type & VT_ARRAY))
    {
        void* const pointee = type == VT_BSTR   ? static_cast<void*>(Text())
                              : type & VT_ARRAY ? static_cast<void*>(Array(depth).parray)
                                                : static_cast<void*>(Object());
        memcpy(variant.byref, &pointee, sizeof pointee);
    }
    return variant;
}

VARIANT HostileVariants::Array(int depth)
{
    constexpr VARTYPE kElements[] = {VT_VARIANT,  VT_BSTR,    VT_UI1,  VT_I4,     VT_R8,
                                     VT_DISPATCH, VT_UNKNOWN, VT_BOOL, VT_DECIMAL};
    const VARTYPE type = kElements[Pick(std::size(kElements))];
    SAFEARRAYBOUND bounds[3];
    const UINT dimensions = 1 + Pick(3);
    size_t count = 1;
    for (UINT dimension = 0; dimension < dimensions; ++dimension)
    {
        bounds[dimension] = {Pick(4), kLowerBounds[Pick(std::size(kLowerBounds))]};
        count *= bounds[dimension].cElements;
    }
    VARIANT variant = Tagged(VT_ARRAY | (Pick(2) ? type : AnyType()));
    if (Pick(8) == 0)
        return variant; // with no array
    variant.parray = SafeArrayCreate(type, dimensions, bounds);
    if (!variant.parray)
        return variant; // bounds that even the system refuses
    Kept(variant.parray);
    if (type == VT_VARIANT || type == VT_BSTR)
        Fill(variant.parray->pvData, count, variant.parray->cbElements, depth);
    else if (type == VT_DISPATCH || type == VT_UNKNOWN)
        for (size_t element = 0; element < count; ++element)
            static_cast<IDispatch**>(variant.parray->pvData)[element] = Object();
    else
        Fill(variant.parray->pvData, count, 1, depth); // plain bits
    return variant;
}

VARIANT HostileVariants::HandBuilt(int depth)
{
    // Room for the type that may be kept before a descriptor, and for three dimensions.
    constexpr size_t kBefore = 16;
    constexpr ULONGLONG kMaxData = 4096;
    std::byte* const block = static_cast<std::byte*>(Block(kBefore + sizeof(SAFEARRAY) + 2 * sizeof(SAFEARRAYBOUND)));
    const DWORD stored = Pick(3) ? kTypes[Pick(std::size(kTypes))] : m_random() & 0xFFFF;
    memcpy(block + kBefore - sizeof stored, &stored, sizeof stored);
    auto* const array = reinterpret_cast<SAFEARRAY*>(block + kBefore);

    array->cDims = USHORT(Pick(4));
    array->fFeatures = kFeatures[Pick(std::size(kFeatures))];
    if (array->fFeatures & FADF_RECORD) // where a record array keeps the pointer to its record information
        memset(block + kBefore - sizeof(IRecordInfo*), 0, sizeof(IRecordInfo*));
    array->cbElements = kElementSizes[Pick(std::size(kElementSizes))];
    array->cLocks = Pick(2);
    ULONGLONG bytes = array->cbElements;
    for (USHORT dimension = 0; dimension < 3; ++dimension)
    {
        SAFEARRAYBOUND& bound = *(array->rgsabound + dimension);
        bound = {kCounts[Pick(std::size(kCounts))], kLowerBounds[Pick(std::size(kLowerBounds))]};
        if (dimension < array->cDims)
            bytes = std::min<ULONGLONG>(bytes * bound.cElements, kMaxData + 1); // never wraps
    }
    // Data only where it exists in full, sometimes at an odd address.
    if (bytes <= kMaxData && Pick(4))
    {
        const size_t offset = Pick(2);
        array->pvData = static_cast<std::byte*>(Block(size_t(bytes) + offset + 1)) + offset;
        if (array->cbElements > 0)
            Fill(array->pvData, size_t(bytes) / array->cbElements, array->cbElements, depth);
    }
    VARIANT variant = Tagged(VT_ARRAY | (Pick(2) ? VARTYPE(VT_VARIANT) : Pick(2) ? VARTYPE(VT_BSTR) : AnyType()));
    variant.parray = array;
    return variant;
}

VARIANT HostileVariants::Nested(unsigned levels, VARIANT variant)
{
    for (unsigned level = 0; level < levels; ++level)
    {
        SAFEARRAY* const array = Kept(SafeArrayCreateVector(VT_VARIANT, 0, 1));
        memcpy(array->pvData, &variant, sizeof variant);
        variant = Tagged(VT_ARRAY | VT_VARIANT);
        variant.parray = array;
    }
    return variant;
}

void HostileVariants::Fill(void* data, size_t count, ULONG size, int depth)
{
    auto* const bytes = static_cast<std::byte*>(data);
    for (size_t element = 0; element < count; ++element)
    {
        std::byte* const at = bytes + element * size;
        if (size == sizeof(VARIANT))
        {
            const VARIANT value = Random(depth + 1);
            memcpy(at, &value, sizeof value);
        }
        else if (size == sizeof(BSTR))
        {
            const BSTR text = Text();
            memcpy(at, &text, sizeof text);
        }
        else
        {
            for (ULONG byte = 0; byte < size; ++byte)
                at[byte] = std::byte(m_random());
        }
    }
}

BSTR HostileVariants::Text()
{
    BSTR text = nullptr;
    switch (Pick(6))
    {
    case 0:
        return nullptr;
    case 1: // an odd number of bytes
    {
        const char bytes[] = "\x41\x00\x42\x00\x43";
        text = SysAllocStringByteLen(bytes, 1 + Pick(sizeof bytes - 1));
        break;
    }
    case 2: // longer than any line
        text = SysAllocStringLen(nullptr, 3000);
        for (UINT at = 0; at < 3000; ++at)
            text[at] = kTexts[3][at % wcslen(kTexts[3])];
        break;
    default:
        text = SysAllocString(kTexts[Pick(std::size(kTexts))]);
    }
    m_texts.push_back(text);
    return text;
}

LONGLONG HostileVariants::Bits()
{
    const LONGLONG high = m_random();
    return high << 32 | m_random();
}

IDispatch* HostileVariants::Object() { return m_objects[Pick(m_objects.size())]; }

VARTYPE HostileVariants::AnyType()
{
    return Pick(4) ? kTypes[Pick(std::size(kTypes))] : VARTYPE(Pick(0x1000)); // also types that no one knows
}

void* HostileVariants::Block(size_t size)
{
    // Zeros read as empty VARIANTs and null pointers.
    return m_blocks.emplace_back(size, std::byte{0}).data();
}

SAFEARRAY* HostileVariants::Kept(SAFEARRAY* array)
{
    if (!array)
        throw std::runtime_error("SafeArrayCreate refused an array");
    m_arrays.push_back(array);
    return array;
}
