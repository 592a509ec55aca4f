// The module: its classes, its start and its four exports.
#include "diagnostics/settings.h"
#include "model/singleton_collection.h"
#include "module/resource.h"
#include "platform/object_map.h"

// The entry points of the merged proxy code.
extern "C" BOOL WINAPI PrxDllMain(HINSTANCE instance, DWORD reason, void* reserved);
STDAPI PrxDllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv);
STDAPI PrxDllCanUnloadNow();
STDAPI PrxDllRegisterServer();
STDAPI PrxDllUnregisterServer();

namespace
{
CComClassFactory g_collectionFactory(CSingletonCollection::CreateInstance);

/// In the order of registration.
const ObjectMapEntry kObjectMap[] = {
    {CLSID_ExecuteModel, IDR_EXECUTEMODEL},
    {CLSID_SaveData, IDR_SAVEDATA},
    {CLSID_AudioConvertMgr, IDR_AUDIOCONVERTMGR},
    {CLSID_BurnDeviceUtil, IDR_BURNDEVICEUTIL},
    {CLSID_MediaDataFile, IDR_MEDIADATAFILE},
    {CLSID_AudioTrack, IDR_AUDIOTRACK},
    {CLSID_MediaDataArray, IDR_MEDIADATAARRAY},
    {CLSID_MediaDataFolder, IDR_MEDIADATAFOLDER},
    {CLSID_MediaDataTree, IDR_MEDIADATATREE},
    {CLSID_BurnMgr, IDR_BURNMGR},
    {CLSID_OrvanePrj, IDR_ORVANEPRJ},
    {CLSID_CopyDiscPrj, IDR_COPYDISCPRJ},
    {CLSID_BurnPrjArray, IDR_BURNPRJARRAY},
    {CLSID_OrvaneSDK, IDR_ORVANESDK},
    {CLSID_MpegFileInfo, IDR_MPEGFILEINFO},
    {CLSID_MpegPublicOption, IDR_MPEGPUBLICOPTION},
    {CLSID_SingletonCollection, IDR_SINGLETONCOLLECTION, &g_collectionFactory},
    {CLSID_VideoData, IDR_VIDEODATA},
};

struct CTQ_OrvaneSDKModule : CAtlDllModule
{
    CTQ_OrvaneSDKModule() : CAtlDllModule(kObjectMap, L"{A7C35E19-4D82-4F6B-9E07-B21D68F4C590}", IDR_APPID) {}
} const _AtlModule;

struct CTQ_OrvaneSDKApp
{
    BOOL InitInstance(HINSTANCE instance) const
    {
        DiagSettings::Load();
        return PrxDllMain(instance, DLL_PROCESS_ATTACH, nullptr);
    }
} const theApp;
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    return reason != DLL_PROCESS_ATTACH || theApp.InitInstance(instance);
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    return PrxDllGetClassObject(clsid, iid, ppv) == S_OK ? S_OK : _AtlModule.GetClassObject(clsid, iid, ppv);
}

STDAPI DllCanUnloadNow()
{
    if (const HRESULT proxies = PrxDllCanUnloadNow(); proxies != S_OK)
        return proxies;
    return _AtlModule.GetLockCount() == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
{
    RETURN_IF_FAILED(_AtlModule.RegisterServer());
    return PrxDllRegisterServer();
}

STDAPI DllUnregisterServer()
{
    RETURN_IF_FAILED(_AtlModule.UnregisterServer());
    // The type library took the interfaces' keys with it, and the proxy code fails to remove what is not there.
    RETURN_IF_FAILED(PrxDllRegisterServer());
    return PrxDllUnregisterServer();
}
