// The boundaries of exports that answer something else than their work's own HRESULT.
#pragma once

#include "platform/exceptions.h"

/// Runs work that answers nothing and fails by throwing.
template <class Work>
HRESULT ResultOf(Work&& work) noexcept
{
    return Guarded([&] {
        work();
        return S_OK;
    });
}

/// What the work answers, or `fallback` when it throws.
template <class Value, class Work>
Value ValueOr(Value fallback, Work&& work) noexcept
{
    Quietly([&] { fallback = work(); });
    return fallback;
}

/// What a caller's pointer leads to; fails with E_POINTER for null.
template <class T>
T& Required(T* pointer)
{
    if (!pointer)
        throw CException(E_POINTER);
    return *pointer;
}
