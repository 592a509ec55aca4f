// Owning types for interfaces, strings and variants.
#pragma once

#include "platform/exceptions.h"
#include "platform/safe_array.h"

#include <oleauto.h>

#include <string_view>
#include <utility>

template <class I>
class CComPtr
{
public:
    CComPtr() = default;

    CComPtr(I* object) : m_p(object)
    {
        if (m_p)
            m_p->AddRef();
    }

    CComPtr(const CComPtr& other) : CComPtr(other.m_p) {}
    CComPtr(CComPtr&& other) noexcept : m_p(other.Detach()) {}
    ~CComPtr() { Reset(); }

    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    operator I*() const { return m_p; }
    I* operator->() const { return m_p; }
    I* Get() const { return m_p; }
    I* Detach() { return std::exchange(m_p, nullptr); }

    /// Where a function may store a new reference: an [out] argument.
    I** Put()
    {
        Reset();
        return &m_p;
    }

    /// The variable itself, reference included: an [in, out] argument.
    I** Address() { return &m_p; }

    void Reset()
    {
        if (m_p)
            Detach()->Release();
    }

    /// Another interface of the same object; null when it has none.
    template <class Other>
    CComPtr<Other> As() const
    {
        CComPtr<Other> other;
        if (m_p && FAILED(m_p->QueryInterface(IID_PPV_ARGS(other.Put()))))
            other.Detach();
        return other;
    }

private:
    I* m_p = nullptr;
};

/// A text argument up to its terminator. A null BSTR is an empty text.
inline std::wstring_view TextOf(const wchar_t* text) { return text ? text : L""; }

class CComBSTR
{
public:
    CComBSTR() = default;

    explicit CComBSTR(std::wstring_view text) : m_str(SysAllocStringLen(text.data(), text.size()))
    {
        if (!m_str)
            throw CMemoryException();
    }

    /// A null text stays null.
    explicit CComBSTR(const wchar_t* text) : CComBSTR(text ? CComBSTR(std::wstring_view(text)) : CComBSTR()) {}

    CComBSTR(CComBSTR&& other) noexcept : m_str(other.Detach()) {}
    ~CComBSTR() { SysFreeString(m_str); }

    operator BSTR() const { return m_str; }
    std::wstring_view View() const { return {m_str, SysStringLen(m_str)}; }
    BSTR Detach() { return std::exchange(m_str, nullptr); }

    BSTR* Put()
    {
        SysFreeString(Detach());
        return &m_str;
    }

private:
    BSTR m_str = nullptr;
};

class CComVariant : public VARIANT
{
public:
    CComVariant() { VariantInit(this); }
    /// A copy of a client's VARIANT. The system's copy trusts its arrays' descriptors and recurses through nesting
    /// without limit, so what it would misread is refused first.
    explicit CComVariant(VARIANT other) : CComVariant()
    {
        ThrowIfFailed(IsCopyable(other) ? VariantCopy(this, &other) : E_INVALIDARG);
    }
    CComVariant(const CComVariant&) = delete;
    ~CComVariant() { VariantClear(this); }
};

/// A VARIANT that borrows what it is given.
template <class T>
VARIANT BorrowedVariant(T value)
{
    VARIANT variant{};
    if constexpr (std::is_same_v<T, BSTR>)
        variant.vt = VT_BSTR, variant.bstrVal = value;
    else if constexpr (std::is_same_v<T, long*>)
        variant.vt = VT_BYREF | VT_I4, variant.plVal = value;
    else if constexpr (std::is_same_v<T, VARIANT_BOOL*>)
        variant.vt = VT_BYREF | VT_BOOL, variant.pboolVal = value;
    else if constexpr (std::is_convertible_v<T, IDispatch*>)
        variant.vt = VT_DISPATCH, variant.pdispVal = value;
    else if constexpr (std::is_convertible_v<T, IUnknown*>)
        variant.vt = VT_UNKNOWN, variant.punkVal = value;
    else
        variant.vt = VT_I4, variant.lVal = value;
    return variant;
}
