// Saving and loading data projects.
#include "data_test.h"

class ProjectFiles : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        AddDrive('E', "CD-R");
        WriteBytes(L"tree\\a.txt", "a");
        WriteBytes(L"tree\\folder\\日本語.bin", Noise(5000));
        MakeFolders(L"tree\\folder\\empty");
    }

    static CComPtr<IOrvanePrj> Empty() { return NewProject(ORVANPROJECT_TYPE_NULL).As<IOrvanePrj>(); }

    static CComPtr<IOrvanePrj> SavedAndLoaded(const CComPtr<IBurnPrj>& project)
    {
        Require(project.As<IOrvanePrj>()->Save(Text(L"saved.prj")));
        const auto loaded = Empty();
        Require(loaded->Load(Text(L"saved.prj")));
        return loaded;
    }
};

TEST_F(ProjectFiles, ALoadedProjectHasThePropertiesAndBurnsTheContent)
{
    const auto project = ProjectOf(L"tree", 'E', ORVANPROJECT_TYPE_CREATE_MP3);
    ASSERT_OK(project.As<IOrvanePrj>()->set_DiscTitle(Text(L"Saved")));
    ASSERT_OK(project.As<IOrvanePrj>()->set_FileSystem(FISYS_JOLIET | FISYS_UDF_150));
    ASSERT_OK(Burner(project)->set_Verify(VARIANT_TRUE));
    ASSERT_OK(Child(Root(project), L"a.txt").As<IMediaBase>()->set_Name(Text(L"renamed.txt")));
    WriteBytes(L"tree\\a.txt", "edited since it was added");

    const auto loaded = SavedAndLoaded(project);
    EXPECT_EQ(Get(loaded, &IBurnPrj::get_ProjectType), ORVANPROJECT_TYPE_CREATE_MP3);
    EXPECT_EQ(Get(loaded, &IOrvanePrj::get_DiscTitle), L"Saved");
    EXPECT_EQ(Get(loaded, &IOrvanePrj::get_FileSystem), FISYS_JOLIET | FISYS_UDF_150);
    EXPECT_EQ(Get(Burner(loaded), &IBurnMgr::get_Verify), VARIANT_TRUE);
    EXPECT_THAT(Names(Child(Root(loaded), L"folder").As<IMediaDataFolder>()), ElementsAre(L"empty", L"日本語.bin"));
    EXPECT_EQ(loaded->Load(Text(L"saved.prj")), E_FAIL);

    ASSERT_OK(Burn(loaded));
    Host("mv tree/a.txt tree/renamed.txt");
    EXPECT_EQ(Difference("tree", kDisc), "");
    EXPECT_EQ(BurnImage(SavedAndLoaded(project), L"out.iso"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(ProjectFiles, ALoadedAppendProjectStillKnowsItsDisc)
{
    ASSERT_OK(Burn(ProjectOf(L"tree", 'E')));
    WriteBytes(L"new\\new.txt", "new");
    ASSERT_OK(Burn(SavedAndLoaded(ProjectOf(L"new", 'E', ORVANPROJECT_TYPE_APPEND_DATA))));
    Host("cp new/new.txt tree");
    EXPECT_EQ(Difference("tree", kDisc), "");
}

TEST_F(ProjectFiles, ADamagedFileIsRefusedAndTheProjectStaysEmpty)
{
    const auto project = ProjectOf(L"tree").As<IOrvanePrj>();
    EXPECT_EQ(project->Save(Text(L"missing\\saved.prj")), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    EXPECT_HRESULT_FAILED(project->Save(Text(L"tree\uFF0Fa.txt"))); // a full-width slash must not become a real one
    ASSERT_OK(project->Save(Text(L"saved.prj")));
    const std::string whole = ReadBytes(L"saved.prj");
    const auto flipped = [&](size_t at) { return std::string(whole).replace(at, 1, 1, whole[at] ^ 2); };

    constexpr size_t kVersion = 8;
    const auto target = Empty();
    for (const std::string& damaged : {std::string(), Noise(1000), flipped(kVersion), flipped(whole.size() - 3),
                                       whole.substr(0, whole.size() - 1), whole + '\0'})
    {
        WriteBytes(L"damaged.prj", damaged);
        EXPECT_HRESULT_FAILED(target->Load(Text(L"damaged.prj")));
    }
    EXPECT_EQ(target->Load(Text(L"missing.prj")), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_OK(target->Load(Text(L"saved.prj")));
}
