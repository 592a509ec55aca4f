// What the members of a COM interface say over and over.
#pragma once

#include "platform/com_types.h"

/// Only VARIANT_TRUE counts as true; 1 does not.
inline bool IsTrue(VARIANT_BOOL value) { return value == VARIANT_TRUE; }
inline VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

inline HRESULT OkOrFail(bool success) { return success ? S_OK : E_FAIL; }

template <class T>
HRESULT Return(T* out, std::type_identity_t<T> value)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

/// A new BSTR. A null text gives a null one.
template <class Text>
HRESULT ReturnText(BSTR* out, const Text& text)
{
    return out ? Return(out, CComBSTR(text).Detach()) : E_POINTER;
}

/// A new reference; null stays null.
template <class I>
HRESULT ReturnInterface(I** out, std::type_identity_t<I*> object)
{
    return out ? Return(out, CComPtr<I>(object).Detach()) : E_POINTER;
}

/// Ends an [in, out] argument whose object was deleted: the caller's reference goes with it.
template <class I>
void Consume(I** argument)
{
    std::exchange(*argument, nullptr)->Release();
}
