// Objects as .NET sees them: by their tables of operations.
#include "support/forbidden_page.h"
#include "support/sdk_test.h"

namespace
{
/// As much of System.Type as a cast needs.
struct DotNetType
{
    explicit DotNetType(REFIID identifier) : iid(identifier)
    {
        // The cast may call nothing but this entry, as the other 18 stay null. The object is the
        // first parameter, where a stdcall method of an interface finds it.
        constexpr int kGetGuid = 18;
        slots[kGetGuid] = reinterpret_cast<void*>(+[](DotNetType * self, GUID * guid) __stdcall {
            *guid = self->iid;
            return S_OK;
        });
    }

    operator _Type*() { return reinterpret_cast<_Type*>(this); }

    // Must stay the first member: a client reads the table pointer from the start of the object.
    // It points into this very object, so a copy would still use the original's slots.
    void** table = slots;
    void* slots[19] = {};
    IID iid;
};

/// The private interface that every wrapper answers.
constexpr IID kIID_IDispatchWrap = {0x3b8d60f2, 0xc914, 0x47ae, {0x8d, 0x52, 0x0f, 0xb7, 0x6e, 0x21, 0x93, 0xac}};

// What an uninitialised variable may look like: tagged as an object, with a pointer that leads
// nowhere. A method that released the old content before writing its output would crash on it.
VARIANT Garbage()
{
    VARIANT variant;
    memset(&variant, 0x0D, sizeof variant);
    variant.vt = VT_DISPATCH;
    return variant;
}

using WrapperTest = SdkTest;

TEST_F(WrapperTest, AnObjectAnswersItsInterfacesEachWithAnIdentityOfItsOwn)
{
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    const auto media = project.As<IOrvanePrj>();
    ASSERT_TRUE(media && project.As<IBootableInfo>() && project.As<ISecuredInfo>() && project.As<IDVDVideoInfo>() &&
                project.As<ICDTextAlbumInfo>());
    EXPECT_FALSE(project.As<ICopyDiscPrj>() || project.As<IConnectionPointContainer>());

    EXPECT_EQ(media.As<IBurnPrj>().Get(), project.Get());
    // Asking for IUnknown leads to the interface asked, not to one shared by the whole object, so
    // comparing IUnknown pointers does not tell whether two interfaces belong together.
    EXPECT_EQ(media.As<IUnknown>().Get(), media.Get());
    EXPECT_EQ(project.As<IDispatch>().Get(), project.Get());
    // Helper interfaces lead back to the interface they came from: project to IConvertible to
    // IUnknown ends at project again.
    EXPECT_EQ(project.As<IConvertible>().As<IUnknown>().Get(), project.Get());
    EXPECT_EQ(Burner(project).As<IConnectionPointContainer>().As<IDispatch>().Get(), Burner(project).Get());
    EXPECT_EQ(project->QueryInterface(IID_IBurnPrj, nullptr), E_POINTER);
}

TEST_F(WrapperTest, IConvertibleCastsToTheOtherInterfacesOfTheObject)
{
    WriteBytes(L"file.txt", "content");
    const auto root = Root(NewProject(ORVANPROJECT_TYPE_CREATE_DATA));
    const auto file = Get(root, &IMediaDataFolder::CreateFile, Text(L"file.txt"));
    auto convertible = file.As<IConvertible>();
    EXPECT_EQ(Get(convertible, &IConvertible::GetTypeCode), TypeCode_Object);
    LONG number;
    EXPECT_EQ(convertible->ToInt32(nullptr, &number), E_NOTIMPL);

    CComVariant cast;
    // A file is no folder. The refusal is E_NOTIMPL, the same as for conversions to a value such
    // as ToInt32.
    EXPECT_EQ(convertible->ToType(DotNetType(IID_IMediaDataFolder), nullptr, &cast), E_NOTIMPL);
    EXPECT_EQ(convertible->ToType(DotNetType(IID_IMediaData), nullptr, nullptr), E_POINTER);
    ASSERT_OK(convertible->ToType(DotNetType(IID_IMediaData), nullptr, &cast));
    ASSERT_EQ(cast.vt, VT_DISPATCH);
    EXPECT_EQ(cast.pdispVal, file.As<IMediaData>().Get());

    // A VARIANT holds a dispatch interface as VT_DISPATCH, and any other as VT_UNKNOWN, which the system can rely on.
    const auto enumerator = Get(Get(Sdk(), &IOrvaneSDK::get_Projects), &IEnumerable::GetEnumerator);
    const auto model = Model().As<IUnknown>(), list = Get(root, &IMediaDataFolder::get_Datas).As<IUnknown>();
    // The tag follows the interface asked for and not the object: the enumerator comes as
    // VT_UNKNOWN for IEnumVARIANT but as VT_DISPATCH for IConvertible.
    const struct
    {
        IUnknown* object;
        REFIID iid;
        VARTYPE tag;
    } casts[] = {{file, IID_IMediaData, VT_DISPATCH},
                 {file, IID_IDispatch, VT_DISPATCH},
                 {file, IID_IConvertible, VT_DISPATCH},
                 {file, IID_IUnknown, VT_UNKNOWN},
                 {file, IID_IMarshal, VT_UNKNOWN},
                 {file, kIID_IDispatchWrap, VT_UNKNOWN},
                 {list, IID_IList, VT_DISPATCH},
                 {list, IID_IEnumerable, VT_DISPATCH},
                 {enumerator, IID_IEnumVARIANT, VT_UNKNOWN},
                 {enumerator, IID_IConvertible, VT_DISPATCH},
                 {model, IID_IConnectionPointContainer, VT_UNKNOWN},
                 {model, IID_IExecuteModel, VT_DISPATCH}};
    // Release answers the count that is left, so the pair reads it without changing it.
    const auto references = [&enumerator] {
        enumerator->AddRef();
        return enumerator->Release();
    };
    const ULONG held = references();
    for (const auto& [object, iid, tag] : casts)
    {
        SCOPED_TRACE(&object - &casts[0].object);
        CComVariant converted;
        ASSERT_OK(CComPtr(object).As<IConvertible>()->ToType(DotNetType(iid), nullptr, &converted));
        EXPECT_EQ(converted.vt, tag);
        CComPtr<IUnknown> asked;
        ASSERT_OK(object->QueryInterface(iid, reinterpret_cast<void**>(asked.Put())));
        // punkVal and pdispVal share their storage, so this comparison serves both tags.
        EXPECT_EQ(converted.punkVal, asked.Get());
        CComVariant text;
        EXPECT_NE(VariantChangeType(&text, &converted, 0, VT_BSTR), S_OK); // none has a value
        // For the enumerator, converted and asked hold one reference each, hence two more. A third
        // would be a leak in ToType or in the failed conversion to text.
        EXPECT_EQ(references(), held + (object == enumerator ? 2 : 0));
    }
    EXPECT_EQ(references(), held);

    // Whichever interface of a wrapper is passed, the method gets the object.
    EXPECT_OK(root->DeleteData(reinterpret_cast<IMediaData**>(file.As<IMediaData>().As<IConvertible>().Address())));
    EXPECT_THAT(Items(Get(root, &IMediaDataFolder::get_Datas)), testing::IsEmpty());
}

TEST_F(WrapperTest, CollectionsAreWalkedAndIndexedInEveryMode)
{
    const CComPtr<IBurnPrj> made[] = {NewProject(ORVANPROJECT_TYPE_CREATE_DATA),
                                      NewProject(ORVANPROJECT_TYPE_DISC_COPY)};
    const auto list = Get(Sdk(), &IOrvaneSDK::get_Projects).As<IList>();

    for (const ExecuteModelType mode : {EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync})
    {
        SCOPED_TRACE(mode);
        ASSERT_OK(Model()->put_Mode(mode));
        auto enumerator = Get(list, &IEnumerable::GetEnumerator);
        EXPECT_FALSE(enumerator.As<IDispatch>());
        auto later = NewProject(ORVANPROJECT_TYPE_NULL); // not in the snapshot

        // The second pass shows that Reset leads back to the first item.
        for (int pass = 0; pass < 2; ++pass)
        {
            for (const auto& project : made)
            {
                VARIANT next = Garbage(), indexed = Garbage();
                ULONG fetched = 0;
                ASSERT_OK(enumerator->Next(1, &next, &fetched));
                ASSERT_OK(list->get_Item(&project - made, &indexed));
                EXPECT_EQ(fetched, 1u);
                EXPECT_EQ(next.pdispVal, project.Get());
                EXPECT_EQ(indexed.pdispVal, project.Get());
            }
            VARIANT untouched = Garbage();
            // Starts at 1, so the 0 expected below must have been written by Next.
            ULONG fetched = 1;
            EXPECT_EQ(enumerator->Next(1, &untouched, &fetched), S_FALSE);
            EXPECT_EQ(list->get_Item(-1, &untouched), E_INVALIDARG);
            // Three projects exist by now, the two in made and later, so 3 is the first index past
            // the end.
            EXPECT_EQ(list->get_Item(3, &untouched), E_INVALIDARG);
            EXPECT_EQ(fetched, 0u);
            // The slot held garbage before, and a client may now clear it without harm.
            EXPECT_EQ(untouched.vt, VT_EMPTY);
            EXPECT_OK(enumerator->Reset());
        }

        long index;
        EXPECT_EQ(list->Add(BorrowedVariant(later.Get()), &index), E_NOTIMPL);
        EXPECT_EQ(Get(list, &IList::get_IsReadOnly), VARIANT_TRUE);
        EXPECT_EQ(Get(list, &IList::get_IsFixedSize), VARIANT_FALSE);
        // Detach hands over the last reference. An answer other than 0 would mean that something
        // still holds the enumerator.
        EXPECT_EQ(enumerator.Detach()->Release(), 0u);
        // Leaves only the two projects in made, so that the next mode starts from the same list.
        ASSERT_OK(Sdk()->DeleteProject(later.Address()));
    }
}

TEST_F(WrapperTest, NextGivesAllItemsAskedForOrSaysHowManyItGave)
{
    struct Case
    {
        ULONG count;
        bool slots, counter;
        HRESULT result;
        ULONG given;
    };
    // The slots may be missing only if none are asked for, and the counter only if exactly one is.
    // Five asked of four gives S_FALSE and 4; three without a counter gives E_POINTER and nothing.
    const Case cases[] = {
        {1, true, true, S_OK, 1},       {3, true, true, S_OK, 3},       {5, true, true, S_FALSE, 4},
        {1, true, false, S_OK, 1},      {3, true, false, E_POINTER, 0}, {0, true, true, S_OK, 0},
        {0, false, true, S_OK, 0},      {1, false, true, E_POINTER, 0}, {1, false, false, E_POINTER, 0},
        {5, false, true, E_POINTER, 0}, {0, true, false, E_POINTER, 0}};
    constexpr size_t kItems = 4;
    CComPtr<IBurnPrj> made[kItems];
    for (auto& project : made)
        project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    const auto projects = Get(Sdk(), &IOrvaneSDK::get_Projects);

    for (const ExecuteModelType mode : {EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync})
    {
        ASSERT_OK(Model()->put_Mode(mode));
        for (const Case& test : cases)
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", case " << &test - cases);
            const auto enumerator = Get(projects, &IEnumerable::GetEnumerator);
            // No case gives more than four items, so the last slot keeps its garbage and is the
            // pattern that untouched slots are compared with.
            VARIANT slots[kItems + 1];
            std::ranges::fill(slots, Garbage());
            ULONG fetched = 7;
            EXPECT_EQ(enumerator->Next(test.count, test.slots ? slots : nullptr, test.counter ? &fetched : nullptr),
                      test.result);
            // A counter that was passed is written in each case, with 0 on a refusal. One that was
            // not passed keeps its 7.
            EXPECT_EQ(fetched, test.counter ? test.given : 7);
            for (size_t slot = 0; slot < std::size(slots); ++slot)
            {
                // An item is its wrapper, and a slot that got none holds nothing that a client could free.
                if (slot < test.given)
                {
                    EXPECT_EQ(slots[slot].vt, VT_DISPATCH);
                    EXPECT_EQ(slots[slot].pdispVal, made[slot].Get());
                }
                else if (slot == 0 && test.slots && test.count > 0)
                {
                    // Reached only by the three items without a counter: Next empties the first
                    // slot even though it refuses, and leaves the two behind it alone.
                    EXPECT_EQ(slots[slot].vt, VT_EMPTY);
                }
                else
                {
                    EXPECT_EQ(memcmp(&slots[slot], &slots[kItems], sizeof(VARIANT)), 0) << "untouched";
                }
            }

            // Whatever was not handed out comes next.
            VARIANT next = Garbage();
            // After three items made[3] follows, and after all four nothing does. A refused call
            // moves nothing, so made[0] is still next.
            EXPECT_EQ(enumerator->Next(1, &next, nullptr), test.given < kItems ? S_OK : S_FALSE);
            if (test.given < kItems)
            {
                EXPECT_EQ(next.pdispVal, made[test.given].Get());
            }
        }
    }
}

TEST_F(WrapperTest, NextOfNoItemsNeedsNoRoomForThem)
{
    // A client that fills its buffer in batches asks for none once it is full, with a pointer past its end.
    const CForbiddenPage page;
    VARIANT* const forbidden = page.As<VARIANT>();
    // With null here both turns of the loop below would be the same, and a touch of the pointer
    // would go unnoticed.
    ASSERT_NE(forbidden, nullptr);
    const auto made = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    const auto projects = Get(Sdk(), &IOrvaneSDK::get_Projects);
    for (const ExecuteModelType mode : {EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync})
    {
        SCOPED_TRACE(mode);
        ASSERT_OK(Model()->put_Mode(mode));
        const auto enumerator = Get(projects, &IEnumerable::GetEnumerator);
        for (VARIANT* const room : {forbidden, static_cast<VARIANT*>(nullptr)})
        {
            ULONG fetched = 7;
            EXPECT_OK(enumerator->Next(0, room, &fetched));
            EXPECT_EQ(fetched, 0u);
        }
        // Asking twice for no items must not have moved the enumerator, so the first project still
        // comes.
        VARIANT item = Garbage();
        EXPECT_OK(enumerator->Next(1, &item, nullptr));
        EXPECT_EQ(item.pdispVal, made.Get());
    }
}

TEST_F(WrapperTest, TextsAndInterfacesThatAMemberLeavesUnwrittenAreNullAndNumbersStay)
{
    const auto project = NewProject(ORVANPROJECT_TYPE_AUDIO);
    // Neither pointer is null or valid at the start, so the nulls expected below must have been
    // written by the calls.
    auto text = reinterpret_cast<BSTR>(1);
    auto tree = reinterpret_cast<IMediaDataTree*>(1);
    int number = 7;
    EXPECT_OK(project.As<IDVDVideoInfo>()->get_FontName(&text));
    // The call succeeds without writing the number, so the caller keeps the 7 it put there.
    EXPECT_OK(project.As<IDVDVideoInfo>()->get_FontSize(&number));
    // An audio project has no data tree. The output becomes null although the call fails.
    EXPECT_EQ(project.As<IOrvanePrj>()->get_MediaDataTree(&tree), E_FAIL);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(number, 7);
}
} // namespace
