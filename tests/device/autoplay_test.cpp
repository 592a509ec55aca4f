#include "device/device_test.h"
#include "engines/autoplay.h"

#include <climits>

using namespace testing;
using AutoPlay = DeviceTest;

namespace
{
/// The component, its control and its class object in one.
struct FakeComponent : IAutoPlayComponent, IAutoPlayControl, IClassFactory
{
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        if (iid == IID_IUnknown || iid == IID_IClassFactory)
            *ppv = static_cast<IClassFactory*>(this);
        else if (iid == __uuidof(IAutoPlayComponent))
            *ppv = static_cast<IAutoPlayComponent*>(this);
        return *ppv ? (AddRef(), S_OK) : E_NOINTERFACE;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** ppv) override { return QueryInterface(iid, ppv); }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

    STDMETHODIMP GetControl(IAutoPlayControl** control) override
    {
        *control = hasControl ? CComPtr<IAutoPlayControl>(this).Detach() : nullptr;
        return hasControl ? S_FALSE : E_NOTIMPL;
    }

    STDMETHODIMP SetClient(const wchar_t* identifier) override
    {
        return IIDFromString(Format(L"{%s}", identifier).c_str(), &client);
    }

    STDMETHODIMP Register(REFGUID identifier, int, int priority, DWORD* cookie) override
    {
        EXPECT_TRUE(identifier == client);
        EXPECT_EQ(priority, INT_MAX);
        calls.push_back("off");
        *cookie = 42;
        return S_OK;
    }

    STDMETHODIMP Revoke(DWORD* cookie) override
    {
        calls.push_back(Format("on %u", *cookie));
        return E_ACCESSDENIED;
    }

    int references = 0;
    bool hasControl = true;
    GUID client{};
    std::vector<std::string> calls;
};
} // namespace

TEST_F(AutoPlay, IsSwitchedOffOnceAndOnAgainByItsCookie)
{
    const auto devices = Devices();
    EXPECT_EQ(devices->EnableOSAutoPlay(VARIANT_FALSE), E_FAIL) << "without the component";

    FakeComponent component;
    DWORD registration;
    ASSERT_OK(CoRegisterClassObject(CLSID_AutoPlayComponent, static_cast<IClassFactory*>(&component),
                                    CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration));
    // A call with nothing to do answers what GetControl did.
    EXPECT_EQ(devices->EnableOSAutoPlay(VARIANT_TRUE), S_FALSE);
    EXPECT_OK(devices->EnableOSAutoPlay(VARIANT_FALSE));
    EXPECT_EQ(devices->EnableOSAutoPlay(VARIANT_FALSE), S_FALSE);
    EXPECT_EQ(devices->EnableOSAutoPlay(1), S_FALSE);
    component.hasControl = false;
    EXPECT_EQ(devices->EnableOSAutoPlay(VARIANT_TRUE), E_FAIL);
    component.hasControl = true;
    EXPECT_EQ(devices->EnableOSAutoPlay(VARIANT_TRUE), E_ACCESSDENIED);
    EXPECT_OK(devices->EnableOSAutoPlay(VARIANT_FALSE));

    EXPECT_OK(CoRevokeClassObject(registration));
    EXPECT_THAT(component.calls, ElementsAre("off", "on 42", "off"));
    EXPECT_EQ(component.references, 0);
}
