#pragma once

#include "model/enum_variant.h"

#include <deque>

/// A collection that owns objects of class T, and shows their interface I to clients as a read-only .NET list.
template <class T, class I>
class CEnumerableVector : public TWrapped<IEnumerable>, public TWrapped<IList>
{
public:
    STDMETHODIMP GetEnumerator(IEnumVARIANT** enumerator) override
    {
        return ReturnInterface(enumerator, MakeCounted<CEnumVARIANT<T, I>>(Snapshot()).get());
    }

    STDMETHODIMP get_Item(long index, VARIANT* item) override
    {
        const Pinned<T> found = ItemAt(index);
        return found ? ReturnItem<I>(item, found.get()) : E_INVALIDARG;
    }

    STDMETHODIMP get_IsReadOnly(VARIANT_BOOL* readOnly) override { return Return(readOnly, VARIANT_TRUE); }
    STDMETHODIMP get_IsFixedSize(VARIANT_BOOL* fixedSize) override { return Return(fixedSize, VARIANT_FALSE); }

    STDMETHODIMP putref_Item(long, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP Add(VARIANT, long*) override { return E_NOTIMPL; }
    STDMETHODIMP Contains(VARIANT, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP Clear() override { return E_NOTIMPL; }
    STDMETHODIMP IndexOf(VARIANT, long*) override { return E_NOTIMPL; }
    STDMETHODIMP Insert(long, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP Remove(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveAt(long) override { return E_NOTIMPL; }

    int Count() const
    {
        const std::lock_guard lock(m_lock);
        return m_items.size();
    }

    /// Null for an index out of range.
    Pinned<T> ItemAt(int index) const
    {
        const std::lock_guard lock(m_lock);
        return PinOf(size_t(index) < m_items.size() ? m_items[index].get() : nullptr);
    }

    std::vector<Pinned<T>> Snapshot() const
    {
        const std::lock_guard lock(m_lock);
        std::vector<Pinned<T>> items;
        items.reserve(m_items.size());
        for (const Owned<T>& item : m_items)
            items.push_back(PinOf(item.get()));
        return items;
    }

    /// -1 for an item that is not here.
    int IndexOf(const T* item) const
    {
        const std::lock_guard lock(m_lock);
        return Search(item);
    }

    template <class Item>
    Item* Append(Owned<Item> item)
    {
        const std::lock_guard lock(m_lock);
        return static_cast<Item*>(m_items.emplace_back(std::move(item)).get());
    }

    /// Takes an item out; dropping the result deletes it. Null for an item that is not here.
    Owned<T> Take(const T* item)
    {
        const std::lock_guard lock(m_lock);
        const int index = Search(item);
        if (index < 0)
            return nullptr;
        Owned<T> taken = std::move(m_items[index]);
        m_items.erase(m_items.begin() + index);
        return taken;
    }

    void Move(int index, int newIndex)
    {
        const std::lock_guard lock(m_lock);
        for (const int step = index < newIndex ? 1 : -1; index != newIndex; index += step)
            std::swap(m_items[index], m_items[index + step]);
    }

protected:
    void OnDelete() noexcept override
    {
        while (const Pinned<T> last = ItemAt(Count() - 1))
            Take(last.get());
    }

private:
    // From both ends, so that emptying a long list in either direction takes linear time.
    int Search(const T* item) const
    {
        for (int front = 0, back = int(m_items.size()) - 1; front <= back; ++front, --back)
            for (const int index : {back, front})
                if (m_items[index].get() == item)
                    return index;
        return -1;
    }

    mutable CLock m_lock;
    std::deque<Owned<T>> m_items;
};
