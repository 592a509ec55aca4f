#include "platform/dispatch.h"

#include "platform/module.h"

HRESULT CTypeInfoHolder::Get(REFIID iid, ITypeInfo*& info) noexcept
{
    info = m_pInfo;
    if (info)
        return S_OK;
    return Guarded([&] {
        CComPtr<ITypeLib> library;
        RETURN_IF_FAILED(LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, library.Put()));
        CComPtr<ITypeInfo> loaded;
        RETURN_IF_FAILED(library->GetTypeInfoOfGuid(iid, loaded.Put()));
        if (m_pInfo.compare_exchange_strong(info, loaded))
            info = loaded.Detach();
        return S_OK;
    });
}
