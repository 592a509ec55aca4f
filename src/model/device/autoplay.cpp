#include "engines/autoplay.h"

#include "model/device/burn_device_util.h"

#include <climits>

namespace
{
DWORD g_dwAutoPlayCookie; // 0 while AutoPlay is not switched off
}

STDMETHODIMP CBurnDeviceUtil::EnableOSAutoPlay(VARIANT_BOOL enable)
{
    CComPtr<IAutoPlayComponent> component;
    if (FAILED(CoCreateInstance(CLSID_AutoPlayComponent, nullptr, CLSCTX_ALL, IID_PPV_ARGS(component.Put()))))
        return E_FAIL;
    CComPtr<IAutoPlayControl> control;
    const HRESULT result = component->GetControl(control.Put());
    if (FAILED(result) || !control)
        return E_FAIL;

    if (enable == VARIANT_FALSE && g_dwAutoPlayCookie == 0)
    {
        control->SetClient(kAutoPlayClientText);
        return control->Register(kAutoPlayClient, 0, INT_MAX, &g_dwAutoPlayCookie);
    }
    if (enable == VARIANT_TRUE && g_dwAutoPlayCookie != 0)
    {
        const ScopeExit forget([] { g_dwAutoPlayCookie = 0; });
        return control->Revoke(&g_dwAutoPlayCookie);
    }
    return result;
}
