// The registry that turns an implementation pointer into its wrapper and back.
#pragma once

#include "platform/lock.h"

#include <unknwn.h>

#include <unordered_map>

/// No interface: an object that is asked for it answers the address of its class's WrapMap, and counts nothing.
constexpr IID IID_WrapMap = {0x7e4a19c3, 0x52d6, 0x4b80, {0xa1, 0x3f, 0xc6, 0x08, 0x9d, 0x75, 0xe2, 0x4b}};

class WrapMap
{
public:
    void Enter(IUnknown* impl, IUnknown* wrapper);
    void Remove(IUnknown* impl, IUnknown* wrapper) noexcept;

    /// The other side of a pair; null for a pointer that is in none.
    IUnknown* Find(IUnknown* side) noexcept;

private:
    CLock m_lock;
    std::unordered_map<IUnknown*, IUnknown*> m_pairs;
};

/// Never destroyed: a client may release an object while the process ends.
template <class ImplementationClass>
WrapMap& GetWrapMap()
{
    static WrapMap& map = *new WrapMap;
    return map;
}

/// The wrapper of an implementation pointer, or the implementation pointer of a wrapper. Both stand for one object,
/// so no count changes. Anything else comes back as it is, for the member to refuse.
IUnknown* SwapViaWrapMap(IUnknown* pointer) noexcept;
