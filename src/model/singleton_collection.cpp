#include "model/singleton_collection.h"

#include "engines/kdrAudio.h"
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

CSingletonCollection::CSingletonCollection()
{
    // The one engine that comes with the module. It is loaded here and not at the module's start, where the loader
    // lock is held and loading a library can deadlock. When it is missing, the creation fails.
    kdrAudioLibrary.Load();
    CBurnDeviceUtil::Instance();
}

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
