/*
 * Reads the type library out of the DLL and holds it against the public contract: its identity,
 * the order of its types, and the numbers, flags and help texts of their members. The fixture
 * describes every type once, in the order of the library, and the tests look into that list by
 * position or by name. From there they follow references to the interfaces that a type implements,
 * which may lie in another library.
 */
#include "support/sdk_test.h"

#include <map>

namespace
{
struct Type
{
    CComPtr<ITypeInfo> info;
    std::string name, help;
    TYPEATTR attributes;
};

Type Describe(ITypeInfo* info)
{
    CComBSTR name, help;
    Require(info->GetDocumentation(MEMBERID_NIL, name.Put(), help.Put(), nullptr, nullptr));
    TYPEATTR* attributes;
    Require(info->GetTypeAttr(&attributes));
    return {info, ToAnsi(name.View()), ToAnsi(help.View()), *attributes};
}

// A reference is a handle that means something only to the type information that gave it, so the
// same object resolves it. For a dual interface, index -1 leads from its dispatch view to its
// vtable view.
Type Implemented(const Type& type, int index)
{
    HREFTYPE reference;
    Require(type.info->GetRefTypeOfImplType(index, &reference));
    return Describe(Get(type.info, &ITypeInfo::GetRefTypeInfo, reference));
}

class TypeLibraryTest : public SdkTest
{
protected:
    void SetUp() override
    {
        // REGKIND_NONE keeps the loading from registering the library, so the registry stays as it
        // is.
        ASSERT_OK(LoadTypeLibEx(L"sdk\\TQ_OrvaneSDK.dll", REGKIND_NONE, library.Put()));
        for (UINT index = 0; index < library->GetTypeInfoCount(); ++index)
            types.push_back(Describe(Get(library, &ITypeLib::GetTypeInfo, index)));
    }

    // The name must be one that the library has, as the search is not checked.
    const Type& Named(const std::string& name) { return *std::ranges::find(types, name, &Type::name); }

    CComPtr<ITypeLib> library;
    std::vector<Type> types;
};

TEST_F(TypeLibraryTest, TheLibraryHasItsDeclaredIdentity)
{
    TLIBATTR* attributes;
    ASSERT_OK(library->GetLibAttr(&attributes));
    const TLIBATTR found = *attributes;
    library->ReleaseTLibAttr(attributes);
    // Clients register, load and import the library by this identifier.
    EXPECT_EQ(found.guid, LIBID_TQ_OrvaneSDKLib);
    EXPECT_EQ(std::tuple(found.lcid, found.syskind, found.wMajorVerNum, found.wMinorVerNum),
              std::tuple(LCID(0), SYS_WIN32, 1, 0));

    CComBSTR name, help, helpFile;
    DWORD context;
    ASSERT_OK(library->GetDocumentation(-1, name.Put(), help.Put(), &context, helpFile.Put()));
    EXPECT_EQ(std::tuple(name.View(), help.View(), context, helpFile.View()),
              std::tuple(L"TQ_OrvaneSDKLib", L"TQ_OrvaneSDK 1.0 Type Library", 0, L""));
}

TEST_F(TypeLibraryTest, TypesStandInTheirPublicOrder)
{
    std::map<TYPEKIND, int> kinds;
    std::string order;
    for (const Type& type : types)
    {
        ++kinds[type.attributes.typekind];
        // The 86 types are all counted, but only the last 56 are compared by name. Two of those
        // are enumerations, so the 30 before them are the other enumerations.
        if (&type >= &types[30])
            order += type.name + ' ';
    }
    EXPECT_EQ(kinds, (std::map<TYPEKIND, int>{{TKIND_ENUM, 32}, {TKIND_DISPATCH, 28 + 3}, {TKIND_COCLASS, 23}}));
    EXPECT_EQ(
        order,
        "ExecuteModelType GSNSDKFuncID _IExecuteModelEvents ExecuteModel IExecuteModel SingletonCollection "
        "ISingletonCollection IBurnDeviceUtil IAudioConvertMgr IMediaBase ISaveData IMpegPublicOption IVideoData "
        "IMpegFileInfo IMediaDataFile IAudioTrack IOrvaneSDK IBurnPrj IBurnMgr IBurnPrjArray BurnPrjArray BurnPrj "
        "_IBurnMgrEvents BurnMgr AudioConvertMgr SaveData MpegPublicOption VideoData MpegFileInfo AudioTrack "
        "IMediaTrack _IBurnDeviceUtilEvents BurnDeviceUtil CopyDiscPrj ICopyDiscPrj MediaBase OrvaneSDK MediaData "
        "IMediaData MediaDataArray IMediaDataArray MediaDataFile MediaDataFolder IMediaDataFolder "
        "IMediaDataFolder2 MediaDataTree IMediaDataTree MediaTrack MediaTrackArray IMediaTrackArray OrvanePrj "
        "IOrvanePrj IBootableInfo ISecuredInfo IDVDVideoInfo ICDTextAlbumInfo ");
    EXPECT_EQ(Named("GSNSDKFuncID").attributes.cVars, 381);
}

TEST_F(TypeLibraryTest, InterfacesAreNumberedAndDescribedByRule)
{
    for (const Type& type : types)
    {
        SCOPED_TRACE(type.name);
        if (type.attributes.typekind != TKIND_DISPATCH)
            continue;
        // The interfaces with a leading underscore are for events and are pure dispatch
        // interfaces; the others are dual. The members of a dual one are read from its vtable
        // view, which leaves out those of IDispatch.
        const bool isDual = type.name[0] != '_';
        const Type members = isDual ? Implemented(type, -1) : type;
        EXPECT_EQ(type.help, type.name + " Interface");
        EXPECT_EQ(Implemented(members, 0).name, "IDispatch");
        EXPECT_EQ(members.attributes.wTypeFlags,
                  TYPEFLAG_FDISPATCHABLE |
                      (isDual ? TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION : 0));

        std::map<std::wstring, MEMBERID> numbers;
        for (int index = 0; index < members.attributes.cFuncs; ++index)
        {
            FUNCDESC* member;
            ASSERT_OK(members.info->GetFuncDesc(index, &member));
            CComBSTR name, help;
            ASSERT_OK(members.info->GetDocumentation(member->memid, name.Put(), help.Put(), nullptr, nullptr));
            EXPECT_EQ(help.View(), L"method " + std::wstring(name));
            // A new name gets the next number, and a name seen before keeps its own, as when a
            // property has a getter and a setter: the names A, B, B, C must have 1, 2, 2, 3.
            EXPECT_EQ(member->memid, numbers.emplace(name, numbers.size() + 1).first->second);
            // The 3 methods of IUnknown and the 4 of IDispatch come first, with 4 bytes for each
            // pointer: the first method of its own is at 28, the next at 32.
            EXPECT_TRUE(!isDual || member->oVft == (7 + index) * 4) << ToAnsi(name.View());
        }
    }
}

TEST_F(TypeLibraryTest, CollectionsReferToTheDotNetLibrary)
{
    // A library of that name and identity, as .NET would have installed it.
    WriteBytes(L"mscorlib.idl", R"(import "oaidl.idl";
        [uuid(BED7F4EA-1A96-11D2-8F08-00A0C9A6186D), version(2.0)] library mscorlib { importlib("stdole2.tlb");
            [object, dual, uuid(7BCFA00F-F764-3113-9140-3BBD127A96BB)] interface IList : IDispatch {};
            [object, dual, uuid(496B0ABE-CDEE-11D3-88E8-00902754C43A)] interface IEnumerable : IDispatch {}; };)");
    Host("widl-stable --win32 -I/usr/include/wine/wine/windows -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows "
         "-t mscorlib.idl");

    // The library was loaded in SetUp, before the file above was there. The file is needed only
    // now, when Implemented follows a reference into it.
    for (const std::string name : {"BurnPrjArray", "MediaDataArray", "MediaTrackArray"})
    {
        const Type& coclass = Named(name);
        ASSERT_EQ(coclass.attributes.cImplTypes, 3);
        EXPECT_EQ(Implemented(coclass, 0).name, 'I' + name);
        EXPECT_EQ(Implemented(coclass, 1).name, "IEnumerable");
        EXPECT_EQ(Implemented(coclass, 2).name, "IList");
    }
}
} // namespace
