/*
 * Checks the DLL from outside, through its exported COM entry points and the process's list of
 * loaded modules: which classes clients may create, when it may be unloaded, and when its engines
 * come in. The fixture's empty SetUp replaces the one of SdkTest, so that each test decides by
 * itself when the first collection is created. The tests that move or remove an engine's file
 * depend on this, for they must do so before that engine is loaded.
 */
#include "support/sdk_test.h"

namespace
{
/// The engines that the process has loaded, as the loader knows them.
std::vector<std::wstring> LoadedEngines()
{
    // GetModuleHandleW finds a module that is already loaded and never loads one, so asking does
    // not change the answer.
    std::vector<std::wstring> loaded;
    for (const wchar_t* name : {L"K32VIDEO", L"KDDEVMGR", L"KSAFData", L"QWCommonUtility", L"kDVDComm", L"kDiscDup",
                                L"kdrAudio", L"kdrAudioData", L"kdrBurn", L"kdrComm"})
        if (GetModuleHandleW((name + std::wstring(L".dll")).c_str()))
            loaded.push_back(name);
    return loaded;
}

class ModuleTest : public SdkTest
{
protected:
    void SetUp() override {}

    template <class... Args>
    static HRESULT CallExport(const char* name, Args... args)
    {
        // The function's type is deduced from the arguments, so a caller must pass exactly the
        // types that the export declares: under __stdcall the callee clears the stack, and a wrong
        // size would unbalance it.
        return reinterpret_cast<HRESULT(__stdcall*)(Args...)>(reinterpret_cast<void*>(GetProcAddress(Module(), name)))(
            args...);
    }
};

TEST_F(ModuleTest, ClientsCreateOnlyTheSingletonCollection)
{
    for (const CLSID* other : {&CLSID_ExecuteModel, &CLSID_OrvaneSDK, &CLSID_BurnPrj})
    {
        void* none;
        EXPECT_EQ(CallExport("DllGetClassObject", other, &IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
    }
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);

    CComPtr<IClassFactory> factory;
    ASSERT_OK(CallExport("DllGetClassObject", &CLSID_SingletonCollection, &IID_IClassFactory, factory.Put()));
    CComPtr<IUnknown> made;
    EXPECT_EQ(factory->CreateInstance(factory, IID_PPV_ARGS(made.Put())), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IBurnMgr, reinterpret_cast<void**>(made.Put())), E_NOINTERFACE);
    ASSERT_OK(factory->CreateInstance(nullptr, IID_PPV_ARGS(made.Put())));
    // `made` holds the only reference, hence 2 and then 1; a higher count would be a reference
    // leaked by the creation.
    EXPECT_EQ(made->AddRef(), 2u);
    EXPECT_EQ(made->Release(), 1u);

    made.Reset();
    factory.Reset();
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE); // the device service lives on
}

TEST_F(ModuleTest, EveryCollectionHandsOutTheSameSingletons)
{
    EXPECT_EQ(Devices().Get(), Devices().Get());
    EXPECT_EQ(Sdk().Get(), Sdk().Get());
    EXPECT_EQ(Model().Get(), Model().Get());
    EXPECT_EQ(Collection()->get_OrvaneSDK(nullptr), E_POINTER);
}

TEST_F(ModuleTest, TheModuleStartsNoEngineUntilTheFirstCreation)
{
    // Its start runs under the loader lock, where loading a library can deadlock.
    Module();
    EXPECT_THAT(LoadedEngines(), testing::IsEmpty());
    Collection();
    EXPECT_THAT(LoadedEngines(), testing::Contains(L"kdrAudio"));
}

TEST_F(ModuleTest, AMissingEngineFailsTheCreationUntilItIsBack)
{
    // One beside the program or in the current folder must not be taken instead.
    Host("mv sdk/kdrAudio.dll .");
    CComPtr<ISingletonCollection> collection;
    EXPECT_EQ(CreateCollection(collection), E_OUTOFMEMORY);
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
    EXPECT_THAT(LoadedEngines(), testing::IsEmpty()); // it is missed before the others start

    Host("mv kdrAudio.dll sdk");
    EXPECT_OK(CreateCollection(collection));
}

TEST_F(ModuleTest, AMissingEngineFailsOnlyTheCallThatNeedsIt)
{
    Host("rm sdk/kdrAudioData.dll");
    const auto project = NewProject(ORVANPROJECT_TYPE_CD_EXTRA).As<IOrvanePrj>();
    EXPECT_EQ(project->Save(Text(L"extra.project")), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
    EXPECT_OK(project->set_DiscTitle(Text(L"Still here")));
}

TEST_F(ModuleTest, TheProductImportsOnlyWindowsLibraries)
{
    // Names each DLL that the product imports, and looks for it in sdk or, in small letters, among
    // Wine's own. A name found in neither place is printed itself, so the failure tells which it
    // is.
    EXPECT_EQ(
        Host("i686-w64-mingw32-objdump -p sdk/*.dll | sed -n 's/.*DLL Name: //p' | sort -u |"
             "while read name; do [[ -e sdk/$name || -e /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/${name,,} ]]"
             " && echo known || echo $name; done | sort -u"),
        "known\n");
}
} // namespace
