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

    /// As many items as remain, up to the number asked for; all of them, or S_FALSE. Asked for none, it has given all
    /// that were asked. Only a caller that asks for one may go without the count: it learns it from the result.
    STDMETHODIMP Next(ULONG count, VARIANT* items, ULONG* fetched) override
    {
        Return(fetched, 0);
        if (!fetched && count != 1)
            return E_POINTER;
        if (count == 0)
            return S_OK;
        if (!items)
            return E_POINTER; // and the items stay for the next call
        ULONG given = 0;
        for (; given < count && m_nNext < m_items.size(); ++given)
            ReturnItem<I>(&items[given], m_items[m_nNext++].get());
        Return(fetched, given);
        return given == count ? S_OK : S_FALSE;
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
