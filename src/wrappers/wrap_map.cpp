#include "wrappers/wrap_map.h"

#include "platform/module.h"

void WrapMap::Enter(IUnknown* impl, IUnknown* wrapper)
{
    const std::lock_guard lock(m_lock);
    m_pairs[impl] = wrapper;
    m_pairs[wrapper] = impl;
}

void WrapMap::Remove(IUnknown* impl, IUnknown* wrapper) noexcept
{
    const std::lock_guard lock(m_lock);
    m_pairs.erase(impl);
    m_pairs.erase(wrapper);
}

IUnknown* WrapMap::Find(IUnknown* side) noexcept
{
    const std::lock_guard lock(m_lock);
    const auto pair = m_pairs.find(side);
    return pair != m_pairs.end() ? pair->second : nullptr;
}

IUnknown* SwapViaWrapMap(IUnknown* pointer) noexcept
{
    // Another component's object is not even asked: one that says yes to everything would pass for a map.
    void* map;
    if (!pointer || !IsImplementedHere(pointer) || FAILED(pointer->QueryInterface(IID_WrapMap, &map)))
        return pointer;
    IUnknown* other = static_cast<WrapMap*>(map)->Find(pointer);
    return other ? other : pointer;
}
