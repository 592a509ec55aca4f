// The fixture of tests that use the built product as a client does.
#pragma once

#include "platform/com_types.h"
#include "platform/text.h"
#include "support/engine_seam.h"
#include "support/event_sink.h"
#include "support/files.h"
#include "support/host.h"

#include <TQ_OrvaneSDK.h>
#include <gmock/gmock.h>

#include <source_location>

#define EXPECT_OK(call) EXPECT_EQ(HRESULT(call), S_OK)
#define ASSERT_OK(call) ASSERT_EQ(HRESULT(call), S_OK)

/// A BSTR argument.
inline CComBSTR Text(std::wstring_view text) { return CComBSTR(text); }

/// Ends the test when a step that it builds on fails.
void Require(HRESULT result, std::source_location where = std::source_location::current());

template <class T>
struct Owning
{
    T value{};
    T* Put() { return &value; }
    T Take() { return value; }
};

template <class I>
struct Owning<I*> : CComPtr<I>
{
    CComPtr<I> Take() { return *this; }
};

template <>
struct Owning<BSTR> : CComBSTR
{
    std::wstring Take() { return std::wstring(View()); }
};

/// Calls a method that must succeed and answers its last parameter: `Get(burner, &IBurnMgr::get_Copies)`.
/// An interface comes as a CComPtr, a text as a std::wstring.
template <class Object, class I, class... Params, class... Args>
auto Get(const Object& object, HRESULT (__stdcall I::*method)(Params...), const Args&... args)
{
    Owning<std::remove_pointer_t<std::tuple_element_t<sizeof...(Args), std::tuple<Params...>>>> result;
    CComPtr<I> target;
    Require(object->QueryInterface(IID_PPV_ARGS(target.Put())));
    Require((target.Get()->*method)(args..., result.Put()));
    return result.Take();
}

/// The items of a collection, through IEnumerable.
std::vector<CComPtr<IDispatch>> Items(IUnknown* collection);

/// Gives a test a folder of its own as the current one, with a private copy of the product in `sdk`. The SDK's
/// singletons live as long as the process, so a process runs one test. The folder is kept when the test fails.
class SdkTest : public testing::Test
{
protected:
    SdkTest();
    ~SdkTest() override;

    /// Loads the engines and opens their seam. A test of loading itself overrides this.
    void SetUp() override { OpenEngineSeam(FullPath(L"sdk")); }

    /// Adds a drive to engines.ini, before the first use of the SDK. Its folder is `drives\<letter>`.
    static void AddDrive(char letter, const std::string& media, unsigned blocks = 0);

    /// The copy of TQ_OrvaneSDK.dll, loaded at the first call.
    static HMODULE Module();
    static HRESULT CreateCollection(CComPtr<ISingletonCollection>& collection);

    // The singletons, started at the first call.
    static CComPtr<ISingletonCollection> Collection();
    static CComPtr<IBurnDeviceUtil> Devices() { return Get(Collection(), &ISingletonCollection::get_BurnDeviceUtil); }
    static CComPtr<IOrvaneSDK> Sdk() { return Get(Collection(), &ISingletonCollection::get_OrvaneSDK); }
    static CComPtr<IExecuteModel> Model() { return Get(Collection(), &ISingletonCollection::get_ExecuteModel); }

    static CComPtr<IBurnPrj> NewProject(ORVAN_PROJECT_TYPE type, int drive = 0)
    {
        return Get(Sdk(), &IOrvaneSDK::CreateProject, type, drive);
    }

    static CComPtr<IBurnMgr> Burner(IUnknown* project) { return Get(project, &IBurnPrj::get_BurnMgr); }

    static HRESULT Burn(IUnknown* project) { return Burner(project)->Burn(VARIANT_FALSE); }

    static HRESULT BurnImage(IUnknown* project, const std::wstring& image)
    {
        Require(Burner(project)->set_ImagePath(Text(image)));
        return Burn(project);
    }

    static CComPtr<IMediaDataFolder> Root(IUnknown* project)
    {
        return Get(Get(project, &IOrvanePrj::get_MediaDataTree), &IMediaDataTree::get_RootFolder);
    }
};
