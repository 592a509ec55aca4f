// These tests share the registry, and so run one at a time.
#include "platform/thread.h"
#include "support/sdk_test.h"

#include <map>

namespace
{
using Keys = std::map<std::wstring, std::wstring>;

/// Every key below one of HKEY_CLASSES_ROOT as `path`, every value as `path:name`.
void Collect(const std::wstring& path, Keys& keys)
{
    CRegKey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
        return;
    // Enters the key even if it has no default value, with empty text. So a missing key differs
    // from an empty one, but an empty default value does not differ from none.
    keys[path];
    wchar_t name[MAX_PATH], text[MAX_PATH];
    // Each call overwrites both sizes with what it found, so they are set anew every time:
    // `length` in characters, `size` in bytes. The default value has an empty name and is stored
    // under the path of the key itself.
    for (DWORD index = 0, length, size; length = MAX_PATH, size = sizeof text,
               !RegEnumValueW(key.Get(), index, name, &length, nullptr, nullptr, LPBYTE(text), &size);
         ++index)
        keys[length ? path + L':' + name : path] = text;
    for (DWORD index = 0; RegEnumKeyW(key.Get(), index, name, MAX_PATH) == ERROR_SUCCESS; ++index)
        Collect(path + L'\\' + name, keys);
}

// A path that does not exist adds nothing, so comparing the whole map finds missing entries as
// well as surplus ones.
Keys KeysOf(std::initializer_list<std::wstring> paths)
{
    Keys keys;
    for (const std::wstring& path : paths)
        Collect(path, keys);
    return keys;
}

// Lists direct children only, in the order in which the registry enumerates them. The empty path
// stands for HKEY_CLASSES_ROOT itself, where the ProgIDs are.
std::vector<std::wstring> SubkeysOf(std::initializer_list<const wchar_t*> paths)
{
    std::vector<std::wstring> names;
    for (const wchar_t* path : paths)
    {
        CRegKey key;
        RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, KEY_READ, key.Put());
        wchar_t name[MAX_PATH];
        for (DWORD index = 0; RegEnumKeyW(key.Get(), index, name, MAX_PATH) == ERROR_SUCCESS; ++index)
            names.push_back(JoinPath(path, name));
    }
    return names;
}

std::wstring TextOfGuid(REFGUID guid)
{
    // A GUID in braces takes 38 characters and the terminator, so 40 are enough.
    wchar_t text[40];
    StringFromGUID2(guid, text, std::size(text));
    return text;
}

// Registers the real DLL by regsvr32, in a process of its own, and takes the registration back
// after each test, failed ones included. SetUp is empty, as a test calls Register when it needs
// to.
class RegistrationTest : public SdkTest
{
protected:
    void SetUp() override {}
    void TearDown() override { Unregister(); }

    static void Register() { ASSERT_EQ(_wsystem((L"regsvr32 /s " + Dll()).c_str()), 0); }
    static void Unregister() { ASSERT_EQ(_wsystem((L"regsvr32 /s /u " + Dll()).c_str()), 0); }
    static std::wstring Dll() { return FullPath(L"sdk\\TQ_OrvaneSDK.dll"); }
};

TEST_F(RegistrationTest, AddsExactlyItsKeysAndRemovesThemAgain)
{
    const auto shared = {L"", L"AppID", L"CLSID", L"Interface", L"TypeLib"};
    // A registration left from before would be counted in `before`, and nothing would seem to be
    // added.
    Unregister();
    const std::vector<std::wstring> before = SubkeysOf(shared);
    Register();

    // Counts the new keys by the part before the first backslash or dot: `CLSID\{...}` counts for
    // CLSID, and both `TQ_OrvaneSDK.BurnMgr` and `TQ_OrvaneSDK.BurnMgr.1` for TQ_OrvaneSDK. Hence
    // two for each of the 18 classes, 36 in all.
    std::map<std::wstring, int> added;
    for (const std::wstring& key : SubkeysOf(shared))
        if (std::ranges::find(before, key) == before.end())
            ++added[key.substr(0, key.find_first_of(L"\\."))];
    // 18 classes and the proxies' one; the interfaces are the library's own, so none of .NET's.
    EXPECT_EQ(
        added,
        (std::map<std::wstring, int>{
            {L"AppID", 2}, {L"CLSID", 18 + 1}, {L"Interface", 28 + 3}, {L"TQ_OrvaneSDK", 2 * 18}, {L"TypeLib", 1}}));

    const std::wstring clsid = TextOfGuid(CLSID_BurnMgr), key = L"CLSID\\" + clsid, progId = L"TQ_OrvaneSDK.BurnMgr";
    // The identifier of the application is not known here; it is read from the key that bears the
    // name of the DLL.
    const std::wstring appId = KeysOf({L"AppID"})[L"AppID\\TQ_OrvaneSDK.DLL:AppID"];
    EXPECT_EQ(KeysOf({key, progId, progId + L".1", L"AppID\\" + appId}),
              (Keys{{key, L"BurnMgr Class"},
                    {key + L":AppID", appId},
                    {key + L"\\ProgID", progId + L".1"},
                    {key + L"\\VersionIndependentProgID", progId},
                    {key + L"\\Programmable", L""},
                    {key + L"\\InprocServer32", Dll()},
                    {key + L"\\InprocServer32:ThreadingModel", L"Apartment"},
                    {key + L"\\TypeLib", TextOfGuid(LIBID_TQ_OrvaneSDKLib)},
                    {progId, L"BurnMgr Class"},
                    {progId + L"\\CLSID", clsid},
                    {progId + L"\\CurVer", progId + L".1"},
                    {progId + L".1", L"BurnMgr Class"},
                    {progId + L".1\\CLSID", clsid},
                    {L"AppID\\" + appId, L"TQ_OrvaneSDK"}}));

    Unregister();
    EXPECT_EQ(SubkeysOf(shared), before);
}

TEST_F(RegistrationTest, EveryClassNamesTheLibraryThatTheDllHolds)
{
    Register();
    // The keys of the library are the system's own, made from what it read in the DLL. The library has no flags;
    // the one there says that the system read it from a file.
    const std::wstring library = L"TypeLib\\" + TextOfGuid(LIBID_TQ_OrvaneSDKLib);
    EXPECT_EQ(KeysOf({library}), (Keys{{library, L""},
                                       {library + L"\\1.0", L"TQ_OrvaneSDK 1.0 Type Library"},
                                       {library + L"\\1.0\\0", L""},
                                       {library + L"\\1.0\\0\\win32", Dll()},
                                       {library + L"\\1.0\\FLAGS", std::to_wstring(LIBFLAG_FHASDISKIMAGE)},
                                       {library + L"\\1.0\\HELPDIR", FullPath(L"sdk")}}));

    // Each class is found from its ProgID, in the library that the loader finds by its identifier.
    CComPtr<ITypeLib> registered;
    ASSERT_OK(LoadRegTypeLib(LIBID_TQ_OrvaneSDKLib, 1, 0, LOCALE_NEUTRAL, registered.Put()));
    int classes = 0;
    for (const std::wstring& key : SubkeysOf({L""}))
    {
        // Takes the versioned ProgIDs alone, so that each class comes once:
        // `TQ_OrvaneSDK.BurnMgr.1` gives the name BurnMgr, and `TQ_OrvaneSDK.BurnMgr` is passed
        // over for want of the suffix.
        const std::wstring_view prefix = L"TQ_OrvaneSDK.", suffix = L".1";
        if (!key.starts_with(prefix) || !key.ends_with(suffix))
            continue;
        const std::wstring name = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
        SCOPED_TRACE(ToAnsi(name));
        const std::wstring clsid = KeysOf({key})[key + L"\\CLSID"], entry = L"CLSID\\" + clsid;
        Keys keys = KeysOf({entry});
        EXPECT_EQ(keys[entry + L"\\InprocServer32"], Dll());
        EXPECT_EQ(keys[entry + L"\\TypeLib"], TextOfGuid(LIBID_TQ_OrvaneSDKLib));
        GUID classId;
        ASSERT_OK(CLSIDFromString(clsid.c_str(), &classId));
        // The circle closes here: the ProgID gave the CLSID, and the class of that CLSID in the
        // library must bear the name in the ProgID. Two classes with swapped identifiers would
        // fail.
        const CComPtr<ITypeInfo> coclass = Get(registered, &ITypeLib::GetTypeInfoOfGuid, classId);
        CComBSTR coclassName;
        ASSERT_OK(coclass->GetDocumentation(MEMBERID_NIL, coclassName.Put(), nullptr, nullptr, nullptr));
        EXPECT_EQ(coclassName.View(), name);
        ++classes;
    }
    // Without the count, a loop that matched no key would pass.
    EXPECT_EQ(classes, 18);

    // And each interface, which a marshaller looks up by its identifier, names the same library.
    int interfaces = 0;
    for (UINT index = 0; index < registered->GetTypeInfoCount(); ++index)
    {
        const CComPtr<ITypeInfo> type = Get(registered, &ITypeLib::GetTypeInfo, index);
        TYPEATTR* attributes;
        ASSERT_OK(type->GetTypeAttr(&attributes));
        // What is needed is copied first, since ReleaseTypeAttr gives the structure back.
        const TYPEKIND kind = attributes->typekind;
        const std::wstring key = L"Interface\\" + TextOfGuid(attributes->guid) + L"\\TypeLib";
        type->ReleaseTypeAttr(attributes);
        if (kind != TKIND_DISPATCH)
            continue;
        EXPECT_EQ(KeysOf({key})[key], TextOfGuid(LIBID_TQ_OrvaneSDKLib)) << ToAnsi(key);
        ++interfaces;
    }
    EXPECT_EQ(interfaces, 28 + 3);
}

TEST_F(RegistrationTest, AScriptCreatesTheCollectionAndNoOtherClass)
{
    Register();
    // Everything here is called late, by name through IDispatch. Errors are ignored only after the
    // first line of output, so that a failure before it still ends the script; the last creation
    // is expected to fail, which shows as True.
    WriteBytes(L"client.vbs", R"(
        Set sdk = CreateObject("TQ_OrvaneSDK.SingletonCollection")
        sdk.ExecuteModel.Mode = 1
        Set project = sdk.OrvaneSDK.CreateProject(1, 0)
        project.BurnMgr.set_Copies 3
        WScript.Echo sdk.ExecuteModel.Mode & " " & project.ProjectType & " " & project.BurnMgr.Copies
        On Error Resume Next
        CreateObject "TQ_OrvaneSDK.OrvaneSDK"
        WScript.Echo CStr(Err.Number <> 0))");
    EXPECT_EQ(system("cscript //nologo client.vbs > output.txt"), 0); // it ends with the worker thread running
    EXPECT_EQ(ReadBytes(L"output.txt"), "1 1 3\r\nTrue\r\n");
}

TEST_F(RegistrationTest, AnotherApartmentGetsPlainPointersButAProxyOfTheExecutionModel)
{
    Register();
    CComPtr<ISingletonCollection> collection;
    ASSERT_OK(
        CoCreateInstance(CLSID_SingletonCollection, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(collection.Put())));
    const auto model = Get(collection, &ISingletonCollection::get_ExecuteModel);
    IStream *collectionStream, *modelStream;
    // Marshalled on the thread that owns the pointers. Each stream serves once, as
    // CoGetInterfaceAndReleaseStream releases it.
    ASSERT_OK(CoMarshalInterThreadInterfaceInStream(IID_ISingletonCollection, collection, &collectionStream));
    ASSERT_OK(CoMarshalInterThreadInterfaceInStream(IID_IExecuteModel, model, &modelStream));

    // A function of its own, so that its pointers are released when it returns, before the thread
    // leaves its apartment by CoUninitialize.
    const auto useThem = [&] {
        CComPtr<ISingletonCollection> sameCollection;
        CComPtr<IExecuteModel> proxy;
        RETURN_IF_FAILED(CoGetInterfaceAndReleaseStream(collectionStream, IID_PPV_ARGS(sameCollection.Put())));
        RETURN_IF_FAILED(CoGetInterfaceAndReleaseStream(modelStream, IID_PPV_ARGS(proxy.Put())));
        EXPECT_EQ(sameCollection.Get(), collection.Get());
        EXPECT_NE(proxy.Get(), model.Get());
        // Cut to 16 bits, 70000 would arrive as 70000 - 65536 = 4464, which the last check would
        // notice.
        return proxy->put_Mode(ExecuteModelType(70000)); // more than 16 bits
    };
    EXPECT_OK(RunOnOwnThread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        const ScopeExit leave(CoUninitialize);
        return useThem();
    }));
    EXPECT_EQ(Get(model, &IExecuteModel::get_Mode), 70000);
}
} // namespace
