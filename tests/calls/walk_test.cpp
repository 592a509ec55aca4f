// Calls every method that the type library declares, with the worst arguments that fit its parameters.
#include "calls/foreign_object.h"
#include "support/script_syntax.h"
#include "support/sdk_test.h"

#include <set>

namespace
{
/// What every parameter of a kind gets in one round.
struct Round
{
    // Goes to each input that is neither a text nor a pointer, and serves collections as index and
    // count.
    int number;
    const wchar_t* text;
    // Borrowed, so its owner must outlive the round. In/out parameters start with it too.
    IUnknown* object;
    // If false, each output parameter gets null.
    bool outPointers;
};

class WalkTest : public SdkTest, public testing::WithParamInterface<ExecuteModelType>
{
protected:
    void SetUp() override
    {
        AddDrive('E', "CD-RW", 2000);
        // With the recording and the dump on, the walk drives their code with the same bad
        // arguments; the test checks script.ps1 at its end.
        WriteBytes(L"sdk\\TQ_OrvaneSDK.ini", "[InterfaceRecording]\nEnable=1\nFileName=script.ps1\n"
                                             "[ParamDump]\nEnable=1\nFileName=trace.log\n");
        Host("sox -n -r 44100 -c 2 -b 16 tone.wav synth 0.1 sine 440");
        // REGKIND_NONE loads the library without registering it on the machine.
        ASSERT_OK(LoadTypeLibEx(L"sdk\\TQ_OrvaneSDK.dll", REGKIND_NONE, m_library.Put()));
    }

    /// A project and everything that it holds. Those come first which the others' methods delete.
    static std::vector<CComPtr<IUnknown>> ObjectsOf(IBurnPrj* project)
    {
        std::vector<CComPtr<IUnknown>> objects;
        const auto media = CComPtr(project).As<IOrvanePrj>();
        // A project without a tree is no error here: an audio project, for one, refuses it, and
        // then only its other objects are listed.
        if (CComPtr<IMediaDataTree> tree; media && media->get_MediaDataTree(tree.Put()) == S_OK)
        {
            const auto folder = Get(Root(project), &IMediaDataFolder::CreateFolder, Text(L"folder"));
            // The raw pointers come from temporaries. The vector takes its own references before
            // these end with the statement.
            objects = {Get(folder, &IMediaDataFolder::CreateFile, Text(L"tone.wav")).Get(),
                       Get(folder, &IMediaDataFolder::get_Datas).Get(), folder.Get(), tree.Get()};
        }
        if (CComPtr<IMediaTrackArray> tracks; media && media->get_MediaTrackArray(tracks.Put()) == S_OK)
        {
            CComPtr<IMediaTrack> track;
            Get(tracks, &IMediaTrackArray::CreateMediaTrack, Text(L"tone.wav"), track.Put());
            objects.insert(objects.end(), {track.Get(), tracks.Get()});
        }
        objects.insert(objects.end(), {Burner(project).Get(), project});
        return objects;
    }

    /// Every method of every interface of the object. Answers the results.
    std::set<HRESULT> Walk(IUnknown* object, const Round& round)
    {
        std::set<HRESULT> results;
        for (UINT index = 0; index < m_library->GetTypeInfoCount(); ++index)
        {
            auto type = Get(m_library, &ITypeLib::GetTypeInfo, index);
            HREFTYPE tableView;
            // Index -1 asks a dual interface for its table view, in which a function has a table
            // offset and lists its result as an output parameter. A type without that view is
            // skipped.
            if (FAILED(type->GetRefTypeOfImplType(-1, &tableView)))
                continue;
            type = Get(type, &ITypeInfo::GetRefTypeInfo, tableView);
            TYPEATTR* attributes;
            Require(type->GetTypeAttr(&attributes));
            CComPtr<IUnknown> target;
            if (FAILED(object->QueryInterface(attributes->guid, reinterpret_cast<void**>(target.Put()))))
                continue;
            for (int function = 0; function < attributes->cFuncs; ++function)
            {
                FUNCDESC* method;
                Require(type->GetFuncDesc(function, &method));
                results.insert(Call(target, *method, round));
                called.emplace(index, function);
            }
        }
        // These calls add to the results but not to the count in called.
        if (const auto list = CComPtr(object).As<IList>())
            WalkCollection(list, round, results);
        return results;
    }

    // Pairs of type index and function index, so a method counts once however many objects and
    // rounds reach it.
    std::set<std::pair<UINT, int>> called;

private:
    /// The interfaces that the type library only refers to.
    static void WalkCollection(CComPtr<IList> list, const Round& round, std::set<HRESULT>& results)
    {
        VARIANT slot;
        const auto out = [&]<class T>(T*) { return round.outPointers ? reinterpret_cast<T*>(&slot) : nullptr; };
        const CComBSTR text(round.text);
        long* const number = out(&slot.lVal);
        VARIANT_BOOL* const flag = out(&slot.boolVal);
        IEnumVARIANT* none = nullptr;

        // The calls within the braces run from left to right, as the language guarantees for
        // initializer lists, so each collection sees the same sequence.
        for (const VARIANT& value :
             {BorrowedVariant(BSTR(text)), BorrowedVariant(static_cast<IDispatch*>(round.object))})
            results.insert({list->putref_Item(round.number, value), list->Add(value, number),
                            list->Contains(value, flag), list->IndexOf(value, number),
                            list->Insert(round.number, value), list->Remove(value)});
        results.insert({list->get_Item(round.number, out(&slot)), list->Clear(), list->get_IsReadOnly(flag),
                        list->get_IsFixedSize(flag), list->RemoveAt(round.number),
                        list.As<IEnumerable>()->GetEnumerator(out(&none))});

        // Next fills as many slots as the collection has items left, and no collection here holds this many.
        VARIANT slots[64];
        // The enumerator itself is fetched through a valid pointer in each round, so its methods
        // are also tried with null outputs.
        if (CComPtr<IEnumVARIANT> items; list.As<IEnumerable>()->GetEnumerator(items.Put()) == S_OK)
            results.insert({items->Next(round.number, out(slots), out(&slots[0].ulVal)), items->Skip(round.number),
                            items->Reset(), items->Clone(out(&none))});
    }

    // Calls one method by its offset in the table and answers its HRESULT. The kind of each
    // parameter, read from its description, decides what it gets from the round.
    static HRESULT Call(IUnknown* target, const FUNCDESC& method, const Round& round)
    {
        // Each array has one entry per parameter, so raise this before the library declares a
        // method with more.
        constexpr int kMostParameters = 8;
        const CComBSTR text(round.text);
        ULONGLONG slots[kMostParameters];
        VARIANT values[kMostParameters];
        VARIANT* arguments[kMostParameters];
        VARTYPE types[kMostParameters];
        for (int i = 0; i < method.cParams; ++i)
        {
            const ELEMDESC& parameter = method.lprgelemdescParam[i];
            const USHORT flags = parameter.paramdesc.wParamFlags;
            // An in/out parameter starts as the round's object. A pure output starts as junk, so
            // that a method which reads or releases the old content gives itself away.
            slots[i] = flags & PARAMFLAG_FIN ? UINT_PTR(round.object) : 0xBADBADBADBADBAD;
            // The output flag is tested first because an output is a VT_PTR as well and would
            // otherwise get the object. Enumerations and flags end up with the number.
            const UINT_PTR value = flags & PARAMFLAG_FOUT          ? UINT_PTR(round.outPointers ? &slots[i] : nullptr)
                                   : parameter.tdesc.vt == VT_BSTR ? UINT_PTR(BSTR(text))
                                   : parameter.tdesc.vt == VT_PTR  ? UINT_PTR(round.object)
                                                                   : round.number;
            values[i] = BorrowedVariant(value); // every parameter takes 32 bits
            arguments[i] = &values[i];
            types[i] = VT_I4;
        }
        VARIANT result;
        // Require checks only that the call could be made; what the method answered arrives in
        // result.
        Require(DispCallFunc(target, method.oVft, CC_STDCALL, VT_I4, method.cParams, types, arguments, &result));
        return result.lVal;
    }

    CComPtr<ITypeLib> m_library;
};

TEST_P(WalkTest, NoMethodCrashesOrHangsAndDeletedObjectsRefuseAll)
{
    const auto model = Model();
    auto deletedProject = NewProject(ORVANPROJECT_TYPE_CD_EXTRA), deletedCopy = NewProject(ORVANPROJECT_TYPE_DISC_COPY);
    // Collected while the project lives, since a deleted one would refuse to give its parts. The
    // file comes first and becomes the object of the third round.
    auto deleted = ObjectsOf(deletedProject);
    deleted.push_back(deletedCopy.Get());
    ASSERT_OK(Sdk()->DeleteProject(deletedProject.Address()));
    ASSERT_OK(Sdk()->DeleteProject(deletedCopy.Address()));

    // The rounds keep bare pointers, so this, the collection and the long text must outlive the
    // loop.
    const auto foreign = ForeignObject::As<IUnknown>();
    const auto collection = Collection();
    // Longer than a 16-bit length can tell, which ends at 65,535.
    const std::wstring longText(70'000, L'x');
    // From nothing at all, over negative and huge values, to nearly valid ones: 'E' is the drive
    // that SetUp adds, and the text goes with characters that no file name may have.
    const Round rounds[] = {{0, nullptr, nullptr, false},
                            {-1, L"", foreign, true},
                            {INT_MAX, longText.c_str(), deleted.front(), true},
                            {'E', L"tone.wav\\*?\"", collection, true}};

    for (const Round& round : rounds)
    {
        SCOPED_TRACE(&round - rounds);
        // Set again for each round, because the walk over the services at the end of the last one
        // may have changed the mode and the devices.
        ASSERT_OK(model->put_Mode(GetParam()));
        ASSERT_OK(Devices()->InitDevice(nullptr));
        for (const auto type : {ORVANPROJECT_TYPE_NULL, ORVANPROJECT_TYPE_CREATE_SECURE_DATA,
                                ORVANPROJECT_TYPE_CD_EXTRA, ORVANPROJECT_TYPE_DISC_COPY})
            for (const auto& object : ObjectsOf(NewProject(type)))
                Walk(object, round);

        for (const auto& object : deleted)
        {
            std::set<HRESULT> results = Walk(object, round);
            if (GetParam() == EMT_Thread_ASync)
                results.erase(S_OK); // what an unwaited call always answers
            // In the waiting modes even null outputs give E_FAIL, so a method must check for
            // deletion before it checks its arguments.
            EXPECT_THAT(results, testing::Each(E_FAIL));
        }

        const auto projects = Get(Sdk(), &IOrvaneSDK::get_Projects);
        const auto converter = Get(Devices(), &IBurnDeviceUtil::get_AudioConvertMgr);
        // The model comes last, so that whatever its walk does to the mode cannot affect the other
        // services in this round.
        for (IUnknown* service :
             std::initializer_list<IUnknown*>{collection, Sdk(), projects, Devices(), converter,
                                              Get(converter, &IAudioConvertMgr::get_SaveData), model})
            Walk(service, round);
        Get(model, &IExecuteModel::get_Mode); // waits for the unwaited calls
    }
    // Fails if the library gains or loses a method, or if no object reached one. Each mode has a
    // fixture of its own and must reach them all by itself.
    EXPECT_EQ(called.size(), 308u);

    // The recording of the worst arguments still replays.
    const HostResult syntax = CheckScriptSyntax("script.ps1");
    EXPECT_EQ(syntax.status, 0) << syntax.output.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, WalkTest, testing::Values(EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync));
} // namespace
