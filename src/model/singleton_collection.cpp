#include "model/singleton_collection.h"

#include "execution/execute_model.h"
#include "model/device/burn_device_util.h"
#include "model/project/orvane_sdk.h"

HRESULT CSingletonCollection::CreateInstance(REFIID iid, void** ppv) noexcept
{
    // Clients know every failed start-up by this one result.
    Pinned<CSingletonCollection> collection;
    Quietly([&] { collection = MakeCounted<CSingletonCollection>(); });
    if (!collection)
        return E_OUTOFMEMORY;
    return collection->InternalQueryInterface(iid, ppv);
}

CSingletonCollection::CSingletonCollection() { CBurnDeviceUtil::Instance(); }

STDMETHODIMP CSingletonCollection::get_BurnDeviceUtil(IBurnDeviceUtil** service)
{
    return ReturnInterface(service, &CBurnDeviceUtil::Instance());
}

STDMETHODIMP CSingletonCollection::get_OrvaneSDK(IOrvaneSDK** root)
{
    return ReturnInterface(root, &COrvaneSDK::Instance());
}

STDMETHODIMP CSingletonCollection::get_ExecuteModel(IExecuteModel** model)
{
    return ReturnInterface(model, &CExecuteModel::Instance());
}
