/*
 * Checks what ends the life of the SDK's objects: DeleteProject does, whatever references clients
 * hold, and a burner, folder, file or track held beyond it answers E_FAIL. Cycle is the shared
 * workload, which fills a project and deletes it while its own locals keep the children. One test
 * runs it to stir the heap around deleted objects, another runs it thousands of times and compares
 * heap and handle totals from before and after. SetUp must come first, as it makes the tone file
 * and the sdk pointer.
 */
#include "calls/foreign_object.h"
#include "support/sdk_test.h"

#include <span>

namespace
{
size_t HeapInUse()
{
    HANDLE heaps[32];
    size_t bytes = 0;
    // Only busy blocks count, so memory that was freed but kept by its heap is no growth. The
    // zeroed entry makes HeapWalk start at a heap's first block.
    for (const HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps)))
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
    return bytes;
}

// Probes the values from 4 to 4092 in steps of 4, as handles are multiples of 4;
// GetHandleInformation fails for a value that is not open.
int OpenHandles()
{
    int count = 0;
    for (UINT_PTR handle = 4; handle < 4096; handle += 4)
        if (DWORD flags; GetHandleInformation(HANDLE(handle), &flags))
            ++count;
    return count;
}

class LifetimeTest : public SdkTest
{
protected:
    void SetUp() override
    {
        Host("sox -n -r 44100 -c 2 -b 16 tone.wav synth 0.1 sine 440");
        sdk = Sdk();
    }

    /// Creates, fills and deletes a project, and holds its objects beyond that.
    void Cycle()
    {
        auto project = Get(sdk, &IOrvaneSDK::CreateProject, ORVANPROJECT_TYPE_CD_EXTRA, 0);
        const auto folder = Get(Root(project), &IMediaDataFolder::CreateFolder, Text(L"folder"));
        const auto file = Get(folder, &IMediaDataFolder::CreateFile, Text(L"tone.wav"));
        const auto track = AddTrack(project);
        const auto items = Items(Get(folder, &IMediaDataFolder::get_Datas));
        const auto marshaler = file.As<IMarshal>();
        const EventSink sink(Burner(project));
        // Makes the tree refer to the folder, so that the deletion also meets a reference from
        // inside the project.
        Require(Get(project, &IOrvanePrj::get_MediaDataTree)->set_CurrentFolder(folder));
        Require(sdk->DeleteProject(project.Address()));
    }

    static CComPtr<IMediaTrack> AddTrack(IBurnPrj* project)
    {
        CComPtr<IMediaTrack> track;
        Get(Get(project, &IOrvanePrj::get_MediaTrackArray), &IMediaTrackArray::CreateMediaTrack, Text(L"tone.wav"),
            track.Put());
        return track;
    }

    CComPtr<IOrvaneSDK> sdk;
};

TEST_F(LifetimeTest, AnObjectLivesUntilItsOwnerDeletesItWhateverClientsCount)
{
    // Kept raw on purpose: no smart pointer holds a reference, so the project lives by its owner
    // alone.
    IBurnPrj* project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    EXPECT_EQ(project->AddRef(), 0u);
    for (int times = 0; times < 5; ++times)
        EXPECT_EQ(project->Release(), 0u);
    EXPECT_EQ(Get(project, &IBurnPrj::get_ProjectType), ORVANPROJECT_TYPE_CREATE_DATA);

    EXPECT_OK(sdk->DeleteProject(&project));
    EXPECT_EQ(project, nullptr);
    EXPECT_EQ(sdk->DeleteProject(&project), E_FAIL);
}

TEST_F(LifetimeTest, ADeletedObjectRefusesEverythingForAsLongAsItIsHeld)
{
    auto project = NewProject(ORVANPROJECT_TYPE_CD_EXTRA);
    const auto burner = Burner(project);
    const auto root = Root(project);
    auto file = Get(root, &IMediaDataFolder::CreateFile, Text(L"tone.wav")).As<IMediaData>();
    auto track = AddTrack(project);
    const auto enumerator = Get(Get(root, &IMediaDataFolder::get_Datas), &IEnumerable::GetEnumerator);
    // DeleteProject nulls the pointer it is given, so it gets a copy, and project still points to
    // the deleted object for the calls below.
    ASSERT_OK(sdk->DeleteProject(CComPtr(project).Address()));
    for (int others = 0; others < 100; ++others) // they would take over any storage that was freed
        Cycle();

    CComBSTR name;
    CComVariant item;
    EXPECT_EQ(burner->Burn(VARIANT_FALSE), E_FAIL);
    EXPECT_EQ(root->RemoveAll(), E_FAIL);
    EXPECT_EQ(file->get_Name(name.Put()), E_FAIL);
    EXPECT_EQ(track.As<IAudioTrack>()->set_CDTextGenre(Text(L"Jazz")), E_FAIL);
    ASSERT_OK(enumerator->Next(1, &item, nullptr));
    EXPECT_EQ(item.pdispVal, file.Get());

    // With a living object to call, the refusals below can only come from the deleted argument.
    const auto living = NewProject(ORVANPROJECT_TYPE_CD_EXTRA);
    EXPECT_EQ(sdk->DeleteProject(project.Address()), E_FAIL);
    EXPECT_EQ(Root(living)->DeleteData(file.Address()), E_FAIL);
    EXPECT_EQ(Get(living, &IOrvanePrj::get_MediaTrackArray)->RemoveMediaTrack(track.Address()), E_FAIL);
    EXPECT_EQ(Get(living, &IOrvanePrj::get_MediaDataTree)->set_CurrentFolder(root), E_FAIL);
    EXPECT_EQ(Devices()->GetDuration(track.As<IMediaBase>(), nullptr), E_FAIL);
    EXPECT_EQ(item.pdispVal, file.Get()); // the variable holds its wrapper again
}

TEST_F(LifetimeTest, AnotherComponentsObjectGetsTheOrdinaryRefusal)
{
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    auto foreign = ForeignObject::As<IBurnPrj>();
    // A refused deletion must leave the caller's pointer as it was.
    const IBurnPrj* const passed = foreign;
    EXPECT_EQ(sdk->DeleteProject(foreign.Address()), E_FAIL);
    EXPECT_EQ(foreign.Get(), passed);
    EXPECT_EQ(Get(project, &IOrvanePrj::get_MediaDataTree)->set_CurrentFolder(ForeignObject::As<IMediaDataFolder>()),
              E_FAIL);
    EXPECT_EQ(Get(Get(Devices(), &IBurnDeviceUtil::get_AudioConvertMgr), &IAudioConvertMgr::get_SaveData)
                  ->put_VideoData(ForeignObject::As<IVideoData>()),
              E_NOTIMPL);
}

TEST_F(LifetimeTest, TenThousandProjectsLeaveTheHeapAndTheHandlesFlat)
{
    // Lets whatever is allocated once settle before the baseline is taken.
    for (int warming = 0; warming < 200; ++warming)
        Cycle();
    const size_t heap = HeapInUse();
    const int handles = OpenHandles();
    ASSERT_GT(heap, 0u);
    ASSERT_GT(handles, 0);

    constexpr size_t kCycles = 10'000;
    for (size_t cycle = 0; cycle < kCycles; ++cycle)
        Cycle();
    // A leak of one byte in each cycle would add 10,000 bytes and already fail.
    EXPECT_LT(HeapInUse(), heap + kCycles); // less than a byte for each
    EXPECT_EQ(OpenHandles(), handles);
}
} // namespace
