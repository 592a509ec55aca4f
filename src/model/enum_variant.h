#pragma once

#include "wrappers/wrapped.h"

#include <vector>

/// Hands out the item in a VARIANT that is taken to be uninitialised.
template <class I>
HRESULT ReturnItem(VARIANT* out, I* item)
{
    return out ? Return(out, BorrowedVariant(CComPtr<I>(item).Detach())) : E_POINTER;
}

/// Walks the items that a collection held when it was made. One that was deleted since still comes, and refuses calls.
template <class T, class I>
class CEnumVARIANT final : public TWrapped<IEnumVARIANT>
{
public:
    static constexpr wchar_t kClassName[] = L"CEnumVARIANT";

    explicit CEnumVARIANT(std::vector<Pinned<T>> items) : m_items(std::move(items)) {}

    /// One item, however many are asked for. Asked for none, it has given all that were asked.
    STDMETHODIMP Next(ULONG count, VARIANT* items, ULONG* fetched) override
    {
        Return(fetched, 0);
        if (count == 0)
            return S_OK;
        if (!items)
            return E_POINTER; // and the item stays for the next call
        if (m_nNext == m_items.size())
            return S_FALSE;
        ReturnItem<I>(items, m_items[m_nNext++].get());
        Return(fetched, 1);
        return S_OK;
    }

    STDMETHODIMP Reset() override
    {
        m_nNext = 0;
        return S_OK;
    }

    STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

private:
    const std::vector<Pinned<T>> m_items;
    size_t m_nNext = 0;
};
