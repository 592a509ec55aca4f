#include "platform/object_map.h"

#include "platform/handles.h"
#include "platform/registrar.h"

namespace
{
/// What is registered must not depend on the locale of whoever registers it.
auto UseSystemLocale()
{
    const LCID previous = GetThreadLocale();
    SetThreadLocale(LOCALE_SYSTEM_DEFAULT);
    return ScopeExit([previous] { SetThreadLocale(previous); });
}

HRESULT UpdateTypeLibrary(bool add)
{
    std::wstring path = ModulePath();
    CComPtr<ITypeLib> library;
    RETURN_IF_FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put()));
    // Also before removing it: that fails for a library that is not registered.
    RETURN_IF_FAILED(RegisterTypeLib(library, path.data(), nullptr));
    if (add)
        return S_OK;

    TLIBATTR* attributes;
    RETURN_IF_FAILED(library->GetLibAttr(&attributes));
    const ScopeExit release([&] { library->ReleaseTLibAttr(attributes); });
    return UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                             attributes->syskind);
}
} // namespace

STDMETHODIMP_(ULONG) CComClassFactory::AddRef()
{
    CModuleLock::Lock();
    return 2;
}

STDMETHODIMP_(ULONG) CComClassFactory::Release()
{
    CModuleLock::Unlock();
    return 1;
}

STDMETHODIMP CComClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    return outer ? CLASS_E_NOAGGREGATION : m_create(iid, ppv);
}

STDMETHODIMP CComClassFactory::LockServer(BOOL lock)
{
    lock ? CModuleLock::Lock() : CModuleLock::Unlock();
    return S_OK;
}

HRESULT CAtlDllModule::GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) const
{
    *ppv = nullptr;
    for (const ObjectMapEntry& entry : m_objectMap)
        if (entry.classObject && entry.clsid == clsid)
            return entry.classObject->QueryInterface(iid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CAtlDllModule::RegisterServer() const noexcept
{
    return Guarded([&] {
        const auto locale = UseSystemLocale();
        RETURN_IF_FAILED(UpdateRegistry(m_nAppIdScript, true));
        for (const ObjectMapEntry& entry : m_objectMap)
            RETURN_IF_FAILED(UpdateRegistry(entry.script, true));
        return UpdateTypeLibrary(true);
    });
}

HRESULT CAtlDllModule::UnregisterServer() const noexcept
{
    return Guarded([&] {
        const auto locale = UseSystemLocale();
        for (const ObjectMapEntry& entry : m_objectMap)
            RETURN_IF_FAILED(UpdateRegistry(entry.script, false));
        RETURN_IF_FAILED(UpdateTypeLibrary(false));
        return UpdateRegistry(m_nAppIdScript, false);
    });
}

HRESULT CAtlDllModule::UpdateRegistry(UINT script, bool add) const
{
    return UpdateRegistryFromResource(script, add, {{L"APPID", m_pszAppId}});
}
