#include "engines/KDDEVMGR.h"
#include "engines/kdrBurn.h"
#include "platform/thread.h"
#include "support/arrays.h"
#include "support/diagnostic_file.h"
#include "support/import_hook.h"
#include "support/sdk_test.h"

#include <regex>
#include <set>

using testing::ElementsAre;

namespace
{
class ExecutionTest : public SdkTest
{
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        model = Model();
        devices = Devices();
    }

    /// The thread on which a waited call runs.
    DWORD CallThread()
    {
        const Replace<kdsGetDeviceCount> tell([] { return GetCurrentThreadId(); });
        return Get(devices, &IBurnDeviceUtil::get_TotalDevice);
    }

    /// Also waits for every call made before.
    ExecuteModelType Mode() { return Get(model, &IExecuteModel::get_Mode); }

    /// Leaves the worker without the window through which calls reach it.
    void CloseJobWindow()
    {
        EnumThreadWindows(
            CallThread(), [](HWND window, LPARAM) __stdcall { return BOOL(SendMessageW(window, WM_CLOSE, 0, 0) == 0); },
            0);
    }

    /// Keeps the worker inside an unwaited call until the result is dropped.
    auto HoldWorker()
    {
        m_gate = CHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        m_blocker.emplace([this](int, int) { return HRESULT(WaitForSingleObject(m_gate.Get(), INFINITE)); });
        Require(devices->CertifyDisc(0));
        return ScopeExit([this] { SetEvent(m_gate.Get()); });
    }

    CComPtr<IExecuteModel> model;
    CComPtr<IBurnDeviceUtil> devices;

private:
    CHandle m_gate;
    std::optional<Replace<kdsCertifyDisc>> m_blocker;
};

TEST_F(ExecutionTest, AThreadModeHasNoWayBackAndOneWorker)
{
    constexpr auto other = ExecuteModelType(3);
    const struct
    {
        ExecuteModelType wanted;
        HRESULT answer;
        ExecuteModelType after;
    } changes[] = {{EMT_Default, S_OK, EMT_Default},          {other, S_OK, other},
                   {EMT_Default, S_OK, EMT_Default},          {EMT_Thread_Sync, S_OK, EMT_Thread_Sync},
                   {EMT_Default, E_FAIL, EMT_Thread_Sync},    {EMT_Thread_ASync, S_OK, EMT_Thread_ASync},
                   {EMT_Default, S_OK, EMT_Thread_ASync}, // refused only by the event
                   {EMT_Thread_Sync, S_OK, EMT_Thread_Sync},  {other, S_OK, other},
                   {EMT_Thread_ASync, S_OK, EMT_Thread_ASync}};

    const EventSink sink(model);
    std::set<DWORD> workers;
    for (const auto& change : changes)
    {
        SCOPED_TRACE(&change - changes);
        EXPECT_EQ(model->put_Mode(change.wanted), change.answer);
        EXPECT_EQ(Mode(), change.after);
        if (change.after == EMT_Default || change.after == other)
            EXPECT_EQ(CallThread(), GetCurrentThreadId());
        else
            workers.insert(CallThread());
    }
    EXPECT_THAT(workers, ElementsAre(testing::Ne(GetCurrentThreadId())));
    EXPECT_THAT(sink.Events(), ElementsAre(Event{kOnException, {IExecuteModel_put_Mode, E_FAIL}}));
}

TEST_F(ExecutionTest, AModeWhoseWorkerCannotStartIsRefusedUntilItCan)
{
    {
        const ImportHook noThreads(
            Module(), L"msvcrt", "_beginthreadex", +[] { return uintptr_t(0); });
        EXPECT_EQ(model->put_Mode(EMT_Thread_Sync), E_FAIL);
        EXPECT_EQ(Mode(), EMT_Default);
    }
    EXPECT_OK(model->put_Mode(EMT_Thread_Sync));
    EXPECT_NE(CallThread(), GetCurrentThreadId());
}

TEST_F(ExecutionTest, UnwaitedCallsRunInOrderAndReportFailuresWithTheirOwnIdentifiers)
{
    std::vector<int> drives;
    const Replace<kdsAutoEject> eject([&](int drive) {
        drives.push_back(drive);
        return drive == 2 ? E_ACCESSDENIED : S_FALSE;
    });
    const EventSink first(model), second(model);
    const auto list = Get(Sdk(), &IOrvaneSDK::get_Projects).As<IList>();
    ASSERT_OK(model->put_Mode(EMT_Thread_Sync));
    EXPECT_EQ(devices->AutoEject(2), E_ACCESSDENIED);

    ASSERT_OK(model->put_Mode(EMT_Thread_ASync));
    {
        const auto held = HoldWorker();
        for (const int drive : {1, 2, 3})
            EXPECT_OK(devices->AutoEject(drive));
        EXPECT_OK(list->Insert(0, BorrowedVariant(BSTR(Text(L"gone before it runs")))));
        EXPECT_THAT(drives, ElementsAre(2));
    }
    const DWORD worker = CallThread();

    EXPECT_THAT(drives, ElementsAre(2, 1, 2, 3));
    EXPECT_THAT(first.Events(), ElementsAre(Event{kOnException, {IBurnDeviceUtil_AutoEject, E_ACCESSDENIED}},
                                            Event{kOnException, {IList_Insert, E_NOTIMPL}}));
    EXPECT_EQ(second.Events(), first.Events());
    EXPECT_EQ(first.Events().at(0).thread, worker);
}

TEST_F(ExecutionTest, ASinkMayCallBackInAndUnadviseItself)
{
    const auto burner = Burner(NewProject(ORVANPROJECT_TYPE_CREATE_DATA));
    int copies = 0;
    std::optional<EventSink> sink;
    sink.emplace(model, [&](const Event&, long&) {
        EXPECT_OK(burner->set_Copies(7));
        copies = Get(burner, &IBurnMgr::get_Copies);
        sink.reset();
    });
    ASSERT_OK(model->put_Mode(EMT_Thread_ASync));
    EXPECT_OK(burner->set_Copies(-1));
    Mode();
    EXPECT_EQ(copies, 7);
}

TEST_F(ExecutionTest, AnUnwaitedCallHasItsOwnCopyOfATextAndWipesIt)
{
    static std::vector<std::wstring> freed;
    const ImportHook watch(
        Module(), L"oleaut32", "SysFreeString", +[](BSTR text) __stdcall {
            if (text)
                freed.emplace_back(text, SysStringLen(text));
            SysFreeString(text);
        });
    std::string received;
    const Replace<kdrSetPassword> engine(
        [&](KdrProject*, const char* password) { return (received = password, TRUE); });
    const auto secured = NewProject(ORVANPROJECT_TYPE_CREATE_SECURE_DATA).As<ISecuredInfo>();

    ASSERT_OK(model->put_Mode(EMT_Thread_ASync));
    {
        const auto held = HoldWorker();
        const CComBSTR password = Text(L"secret");
        EXPECT_OK(secured->set_Password(password));
        password[0] = L'?';
    }
    Mode();
    EXPECT_EQ(received, "secret");
    EXPECT_THAT(freed, ElementsAre(std::wstring(6, L'\0')));
}

TEST_F(ExecutionTest, AQueuedCallFailsWhenItsObjectDiedFirst)
{
    auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    const auto tree = Get(project, &IOrvanePrj::get_MediaDataTree);
    const auto root = Root(project);
    auto folder = Get(root, &IMediaDataFolder::CreateFolder, Text(L"short-lived"));
    const EventSink sink(model);

    ASSERT_OK(model->put_Mode(EMT_Thread_ASync));
    {
        const auto held = HoldWorker();
        EXPECT_OK(root->RemoveAll());
        EXPECT_OK(folder->RemoveAll());
        EXPECT_OK(tree->set_CurrentFolder(folder));
        folder.Reset();
    }
    Mode();
    EXPECT_THAT(sink.Events(), ElementsAre(Event{kOnException, {IMediaDataFolder_RemoveAll, E_FAIL}},
                                           Event{kOnException, {IMediaDataTree_set_CurrentFolder, E_FAIL}}));
}

/// Records the calls, so that what the worker was given shows.
class RecordedExecutionTest : public ExecutionTest
{
protected:
    void SetUp() override
    {
        WriteBytes(L"sdk\\TQ_OrvaneSDK.ini", "[InterfaceRecording]\nEnable=1\nFileName=script.ps1\n");
        ExecutionTest::SetUp();
    }

    /// The statements since the last look, without the numbers of their variables, the call that holds the worker and
    /// the calls that wait for it.
    std::string Statements()
    {
        const std::string recorded = std::regex_replace(m_script.Read(), std::regex(R"(\$var\d+)"), "$$var");
        return std::regex_replace(recorded, std::regex(".*(CertifyDisc|\\.Mode).*\n"), "");
    }

private:
    DiagnosticFile m_script{"script.ps1"};
};

TEST_F(RecordedExecutionTest, AnUnwaitedCallCopiesWhatItCanAndRefusesTheRest)
{
    const auto list = Get(Sdk(), &IOrvaneSDK::get_Projects).As<IList>();
    const auto copyable = [&list](int index) {
        const auto text = [](const wchar_t* value) { return Text(value).Detach(); };
        switch (index)
        {
        case 0:
            return ArrayOf<BSTR>(VT_BSTR, {text(L"a"), nullptr});
        case 1:
            return ArrayOf(VT_VARIANT, {BorrowedVariant(5), ArrayOf<BSTR>(VT_BSTR, {text(L"b")}), VARIANT{},
                                        BorrowedVariant(list.As<IDispatch>().Detach())});
        case 2:
            return Nested(4, BorrowedVariant(text(L"deep")));
        case 3: // written no further than five levels deep, but copied
            return Nested(32);
        case 4: // not written, but copied
            return ArrayOf<IDispatch*>(VT_DISPATCH, {list.As<IDispatch>().Detach()});
        }
        return ArrayOf<long>(VT_I4, {});
    };
    constexpr int kCopyable = 6;
    VARIANT mistagged = ArrayOf<BYTE>(VT_UI1, {1, 2, 3});
    mistagged.vt = VT_ARRAY | VT_VARIANT;
    const VARIANT refused[] = {Nested(33), mistagged, RecordsWithoutTheirInformation(2),
                               RecordsWithoutTheirInformation(0), Nested(2, RecordsWithoutTheirInformation(1))};
    const EventSink sink(model);
    Get(list, &IList::get_IsFixedSize); // the list's variable is declared
    ASSERT_OK(model->put_Mode(EMT_Thread_ASync));
    Statements();

    {
        // The client frees each value as soon as the call has returned, before the worker can look at it.
        const auto held = HoldWorker();
        for (int index = 0; index < kCopyable; ++index)
        {
            VARIANT value = copyable(index);
            EXPECT_OK(list->Remove(value)) << index;
            VariantClear(&value);
        }
        for (const VARIANT& value : refused)
            EXPECT_EQ(list->Remove(value), E_INVALIDARG) << &value - refused;
    }
    Mode(); // waits for the calls that went
    const std::string unwaited = Statements();
    EXPECT_THAT(sink.Events(), testing::Each(Event{kOnException, {IList_Remove, E_NOTIMPL}}));
    EXPECT_EQ(sink.Events().size(), size_t(kCopyable));

    // The worker saw what the same calls show when they wait and the caller's own values are used.
    ASSERT_OK(model->put_Mode(EMT_Thread_Sync));
    Mode();
    Statements();
    for (int index = 0; index < kCopyable; ++index)
    {
        VARIANT value = copyable(index);
        EXPECT_EQ(list->Remove(value), E_NOTIMPL) << index;
        VariantClear(&value);
    }
    EXPECT_EQ(unwaited, Statements());
    EXPECT_THAT(unwaited, testing::HasSubstr("$var=(5,(,\"b\"),$null,$IList"));
}

TEST_F(ExecutionTest, ACallThatCannotReachTheWorkerFailsAndLeavesNoGarbageToFree)
{
    const auto sdk = Sdk();
    auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    const auto media = project.As<IOrvanePrj>();
    const auto projects = Get(sdk, &IOrvaneSDK::get_Projects).As<IList>();
    const auto enumerator = Get(projects, &IEnumerable::GetEnumerator);
    ASSERT_OK(model->put_Mode(EMT_Thread_ASync));
    CloseJobWindow();
    int count = -1;
    EXPECT_EQ(devices->get_TotalDevice(&count), E_FAIL);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(devices->StopAudio(), E_FAIL);

    const auto garbage = reinterpret_cast<void*>(0x0D0D0D0D);
    auto title = static_cast<BSTR>(garbage);
    auto burner = static_cast<IBurnMgr*>(garbage);
    VARIANT item;
    memset(&item, 0x0D, sizeof item);
    EXPECT_EQ(media->get_DiscTitle(&title), E_FAIL);
    EXPECT_EQ(project->get_BurnMgr(&burner), E_FAIL);
    EXPECT_EQ(projects->get_Item(0, &item), E_FAIL);
    EXPECT_EQ(title, nullptr);
    EXPECT_EQ(burner, nullptr);
    EXPECT_EQ(item.vt, VT_EMPTY);

    // Of Next's array only the first slot is cleared, and asked for none it has none; its count is none either way.
    for (const ULONG asked : {2, 0})
    {
        VARIANT slots[2];
        memset(slots, 0x0D, sizeof slots);
        ULONG fetched = 7;
        EXPECT_EQ(enumerator->Next(asked, slots, &fetched), E_FAIL);
        EXPECT_EQ(fetched, 0u);
        EXPECT_EQ(slots[0].vt, asked ? VT_EMPTY : 0x0D0D);
        EXPECT_EQ(slots[1].vt, 0x0D0D);
    }

    // What the caller passes in for the member to change stays.
    const IBurnPrj* const passed = project.Get();
    EXPECT_EQ(sdk->DeleteProject(project.Address()), E_FAIL);
    EXPECT_EQ(project.Get(), passed);
}

/// Traces the calls.
class TracedExecutionTest : public ExecutionTest
{
protected:
    void SetUp() override
    {
        WriteBytes(L"sdk\\TQ_OrvaneSDK.ini", "[ParamDump]\nEnable=1\nFileName=trace.log\n");
        ExecutionTest::SetUp();
    }

    /// What the trace gained since the last look.
    std::string Trace() { return WithoutVaryingParts(m_trace.Read()); }

private:
    DiagnosticFile m_trace{"trace.log"};
};

TEST_F(TracedExecutionTest, ACallThatFailsBeforeItsBodyIsTracedBeforeItReturns)
{
    const auto list = Get(Sdk(), &IOrvaneSDK::get_Projects).As<IList>();
    const auto enumerator = Get(list, &IEnumerable::GetEnumerator);
    const auto secured = NewProject(ORVANPROJECT_TYPE_CREATE_SECURE_DATA).As<ISecuredInfo>();
    ASSERT_OK(model->put_Mode(EMT_Thread_ASync));
    Mode();
    Trace();

    // Refused at once, since it cannot be copied for the worker.
    VARIANT mistagged = ArrayOf<BYTE>(VT_UI1, {1, 2, 3});
    mistagged.vt = VT_ARRAY | VT_VARIANT;
    EXPECT_EQ(list->putref_Item(2, mistagged), E_INVALIDARG);
    EXPECT_EQ(Trace(), R"(Enter IList::putref_Item
	index           : 2d 2u (0x00000002)
	pRetVal         : (VARIANT:VT_ARRAY)
	
src\diagnostics\GSNSDKHelper.h(403): Exception - Not support yet!
Leave IList::putref_Item
	ReturnedValue   : 0x80070057
)");

    // With no worker to run them.
    CloseJobWindow();
    Trace();
    int count = -1;
    EXPECT_EQ(devices->get_TotalDevice(&count), E_FAIL);
    EXPECT_EQ(secured->set_Password(Text(L"swordfish")), E_FAIL);
    VARIANT slots[2];
    ULONG fetched = 7;
    EXPECT_EQ(enumerator->Next(2, slots, &fetched), E_FAIL);
    EXPECT_EQ(Trace(), R"(Enter IBurnDeviceUtil::get_TotalDevice
Leave IBurnDeviceUtil::get_TotalDevice
	pCount          : ADDRESS (int*)
		*pCount         : -1d 4294967295u (0xffffffff)
	ReturnedValue   : 0x80004005
Enter ISecuredInfo::set_Password
	sPassword       : "********" (ADDRESS)
Leave ISecuredInfo::set_Password
	ReturnedValue   : 0x80004005
Enter IEnumVARIANT::Next
	celt            : 2d 2u (0x00000002)
Leave IEnumVARIANT::Next
	rgVar           : ADDRESS (VARIANT*)
	pCeltFetched    : ADDRESS (ULONG*)
		*pCeltFetched   : 0d 0u (0x00000000)
	ReturnedValue   : 0x80004005
)");
}

TEST_F(ExecutionTest, EightThreadsCallAtOnceInEveryMode)
{
    WriteBytes(L"file.txt", "content");
    const auto sdk = Sdk();
    const auto work = [&](int thread) {
        for (int round = 0; round < 40; ++round)
        {
            auto project = Get(sdk, &IOrvaneSDK::CreateProject, ORVANPROJECT_TYPE_CREATE_DATA, 0);
            const auto folder = Get(Root(project), &IMediaDataFolder::CreateFolder, Text(L"folder"));
            Get(folder, &IMediaDataFolder::CreateFile, Text(L"file.txt"));
            Require(Burner(project)->set_Copies(thread + round));
            EXPECT_EQ(Get(Burner(project), &IBurnMgr::get_Copies), thread + round);
            EXPECT_THAT(Items(Get(sdk, &IOrvaneSDK::get_Projects)), testing::Contains(project.Get()));
            Require(sdk->DeleteProject(project.Address()));
        }
    };

    for (const ExecuteModelType mode : {EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync})
    {
        std::vector<CHandle> threads;
        for (int thread = 0; thread < 8; ++thread)
            threads.push_back(BeginThread([&, thread] {
                EXPECT_OK(model->put_Mode(mode));
                EXPECT_NO_THROW(work(thread));
            }));
        for (const CHandle& thread : threads)
            AtlWaitWithMessageLoop(thread.Get());
        EXPECT_THAT(Items(Get(sdk, &IOrvaneSDK::get_Projects)), testing::IsEmpty());
    }
}
} // namespace
