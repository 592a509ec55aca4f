/*
 * Gives the test process a fresh folder and reaches the SDK through the DLL copied there. The
 * constructor makes the folder, moves into it and starts COM; the relative paths used later, for
 * settings and DLL alike, rest on that current folder. Module loads the DLL once, and Collection
 * goes through CreateCollection to its class factory. Failed steps passed to Require surface as
 * exceptions.
 */
#include "support/sdk_test.h"

namespace
{
std::string FolderName()
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + '.' + test.name();
    // Names of parameterized tests hold slashes, which would nest folders: A/B.C/0 becomes
    // A_B.C_0.
    std::ranges::replace(name, '/', '_');
    return name;
}
} // namespace

void Require(HRESULT result, std::source_location where)
{
    // Success codes other than S_OK, such as S_FALSE, throw too.
    if (result != S_OK)
        throw std::runtime_error(
            Format("0x%08x in %s:%u %s", result, where.file_name(), where.line(), where.function_name()));
}

std::vector<CComPtr<IDispatch>> Items(IUnknown* collection)
{
    const CComPtr<IEnumVARIANT> enumerator = Get(collection, &IEnumerable::GetEnumerator);
    std::vector<CComPtr<IDispatch>> items;
    for (;;)
    {
        CComVariant item;
        // Anything but S_OK ends the list: S_FALSE after the last item, but also an error.
        if (enumerator->Next(1, &item, nullptr) != S_OK)
            return items;
        items.emplace_back(item.pdispVal);
    }
}

SdkTest::SdkTest()
{
    static bool used = false;
    if (std::exchange(used, true))
        throw std::runtime_error("a process runs one test: choose it with --gtest_filter, or use ./dev test -R");

    MakeFolders(L"Z:" WORK_DIR);
    SetCurrentDirectoryW(L"Z:" WORK_DIR);
    // Removing the folder first clears what an earlier failed run kept. The copy loses its
    // settings and drives, so AddDrive starts from none.
    Host("name=" + FolderName() +
         "; rm -rf $name && mkdir -p $name/temp && cp -r '" PRODUCT_DIR
         "' $name/sdk && rm -rf $name/sdk/{*.ini,drives}");
    Require(SetCurrentDirectoryW(ToWide(FolderName()).c_str()) ? S_OK : LastErrorResult());
    SetEnvironmentVariableW(L"TMP", FullPath(L"temp").c_str());
    Require(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

SdkTest::~SdkTest()
{
    // Leaves the test's folder first, so that the current one is not being deleted.
    SetCurrentDirectoryW(L"Z:" WORK_DIR);
    if (!HasFailure())
        Host("rm -rf " + FolderName());
}

void SdkTest::AddDrive(char letter, const std::string& media, unsigned blocks)
{
    const std::wstring settings = L"sdk\\engines.ini";
    // Earlier sections are kept and the new one goes last; 0 blocks writes no Blocks line.
    WriteBytes(settings,
               (Exists(settings) ? ReadBytes(settings) : "") +
                   Format("[Drive.%c]\r\nFolder=..\\drives\\%c\r\nMedia=%s\r\n", letter, letter, media.c_str()) +
                   (blocks ? Format("Blocks=%u\r\n", blocks) : ""));
    MakeFolders(Format(L"drives\\%c", letter));
}

HMODULE SdkTest::Module()
{
    static const HMODULE module = LoadLibraryW(FullPath(L"sdk\\TQ_OrvaneSDK.dll").c_str());
    Require(module ? S_OK : LastErrorResult());
    return module;
}

HRESULT SdkTest::CreateCollection(CComPtr<ISingletonCollection>& collection)
{
    // Straight from the DLL, because the registry is shared with the tests that run beside this one.
    const auto getClassObject =
        reinterpret_cast<LPFNGETCLASSOBJECT>(reinterpret_cast<void*>(GetProcAddress(Module(), "DllGetClassObject")));
    CComPtr<IClassFactory> factory;
    RETURN_IF_FAILED(getClassObject(CLSID_SingletonCollection, IID_PPV_ARGS(factory.Put())));
    return factory->CreateInstance(nullptr, IID_PPV_ARGS(collection.Put()));
}

CComPtr<ISingletonCollection> SdkTest::Collection()
{
    CComPtr<ISingletonCollection> collection;
    Require(CreateCollection(collection));
    return collection;
}
