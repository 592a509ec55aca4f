// The life of an implementation object.
//
// Most objects are owned: they live until their owner deletes them, and AddRef and Release answer 0. But script
// hosts, .NET and smart pointers release every pointer that they got, also after the deletion. So deleting only ends
// the object; its storage, which refuses every call, stays until the last holder has let go.
#pragma once

#include "platform/module.h"
#include "wrappers/wrap_map.h"

#include <atomic>
#include <memory>
#include <utility>

class CWrapper;

/// The one virtual base of an implementation class, shared by its interfaces. Made by MakeOwned or MakeCounted.
class CGSNSDKComCoClass
{
public:
    /// The COM map: the wrappers, the object's connection points and IID_WrapMap.
    HRESULT InternalQueryInterface(REFIID iid, void** ppv);
    ULONG InternalAddRef();
    ULONG InternalRelease();

    bool IsDeleted() const { return m_bDeleted; }
    const wchar_t* ClassName() const { return m_pszClassName; }

    /// Keep the storage, however often a client releases the object.
    void Pin() { ++m_nPins; }
    void Unpin();

    /// For the owner: ends the object and gives up the owner's pin.
    void Delete() noexcept;

    /// Completes the construction.
    void Register(WrapMap& map, const wchar_t* className, bool counted);

protected:
    CGSNSDKComCoClass() = default;
    virtual ~CGSNSDKComCoClass() = default;

    /// Frees what the object holds, and deletes the objects that it owns.
    virtual void OnDelete() noexcept {}

    /// Whether members take or return objects of this class. Only those answer IID_WrapMap.
    virtual bool IsSwapped() const { return true; }

private:
    friend CWrapper;

    CModuleLock m_moduleLock;
    CWrapper* m_pWrappers = nullptr; // a chain that starts with the one built last
    WrapMap* m_pWrapMap = nullptr;
    const wchar_t* m_pszClassName = nullptr;
    std::atomic<ULONG> m_nPins = 1;       // the creator's; the clients share one more
    std::atomic<ULONG> m_nClientRefs = 0; // never below 0
    std::atomic<bool> m_bDeleted = false;
    std::atomic<bool> m_bHandedOut = false;
    bool m_bCounted = false;
};

struct DeleteAsOwner
{
    void operator()(CGSNSDKComCoClass* object) const { object->Delete(); }
};

struct ReleasePin
{
    void operator()(CGSNSDKComCoClass* object) const { object->Unpin(); }
};

template <class T>
using Owned = std::unique_ptr<T, DeleteAsOwner>;

template <class T>
using Pinned = std::unique_ptr<T, ReleasePin>;

template <class T>
Pinned<T> PinOf(T* object)
{
    if (object)
        object->Pin();
    return Pinned<T>(object);
}

/// An object that lives until the result is reset. T::kClassName is its class in the interop assembly.
template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args)
{
    Owned<T> object(new T(std::forward<Args>(args)...));
    object->Register(GetWrapMap<T>(), T::kClassName, false);
    return object;
}

/// An object that lives as long as the result or a client holds it.
template <class T, class... Args>
Pinned<T> MakeCounted(Args&&... args)
{
    Pinned<T> object(new T(std::forward<Args>(args)...));
    object->Register(GetWrapMap<T>(), T::kClassName, true);
    return object;
}

/// The living T behind an argument. Null for null, a deleted object, another class or another component's object.
template <class T>
T* ImplCast(IUnknown* argument)
{
    T* object = argument && IsImplementedHere(argument) ? dynamic_cast<T*>(argument) : nullptr;
    return object && !object->IsDeleted() ? object : nullptr;
}
