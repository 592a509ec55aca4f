// An in-process server described by a table of its classes.
#pragma once

#include "platform/com_object.h"

#include <span>

/// The class object of a class that cannot be aggregated. It is static, so a reference on it is a lock on the module.
class CComClassFactory final : public TImplements<IClassFactory>
{
public:
    using Creator = HRESULT(REFIID iid, void** ppv) noexcept;

    explicit CComClassFactory(Creator& create) : m_create(create) {}

    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    Creator& m_create;
};

struct ObjectMapEntry
{
    const CLSID& clsid;
    UINT script;                          // its REGISTRY resource
    IClassFactory* classObject = nullptr; // none for a class that clients cannot create
};

/// The work behind the four exports of a COM DLL.
class CAtlDllModule
{
public:
    CAtlDllModule(std::span<const ObjectMapEntry> objectMap, const wchar_t* appId, UINT appIdScript)
        : m_objectMap(objectMap), m_pszAppId(appId), m_nAppIdScript(appIdScript)
    {
    }

    long GetLockCount() const { return CModuleLock::GetLockCount(); }
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) const;

    /// The AppID, each class in the table's order, the type library. Both stop at the first failure.
    HRESULT RegisterServer() const noexcept;
    HRESULT UnregisterServer() const noexcept;

private:
    HRESULT UpdateRegistry(UINT script, bool add) const;

    std::span<const ObjectMapEntry> m_objectMap;
    const wchar_t* m_pszAppId;
    UINT m_nAppIdScript;
};
