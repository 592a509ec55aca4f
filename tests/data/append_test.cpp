// Append and edit projects, which start from what the disc holds.
#include "data_test.h"

// The tree folder is the model of what the disc should hold in the end. Helpers that add a file to
// a project also write it there, so one comparison covers old and new files alike.
class Appending : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        AddDrive('E', "CD-RW");
        AddDrive('F', "CD-R");
        // Large enough to tell whether old data is written again: an append that repeated this
        // file would need at least 1 MiB.
        WriteBytes(L"tree\\big.bin", Noise(kMiB));
        WriteBytes(L"tree\\empty", "");
        WriteBytes(L"tree\\folder\\old.txt", "old");
        // Only made here, not burned, so a test can still change it or use the blank disc.
        first = ProjectOf(L"tree", 'E').As<IOrvanePrj>();
    }

    static CComPtr<IBurnPrj> WithNewFile(const std::wstring& name)
    {
        // The project takes in the disc's files as it is created, so the disc must be burned
        // before this call for the old files to appear.
        const auto project = NewProject(ORVANPROJECT_TYPE_APPEND_DATA, 'E');
        AddNewFile(Root(project), name);
        return project;
    }

    static void AddNewFile(IMediaDataFolder* folder, const std::wstring& path, const std::string& bytes = "new")
    {
        WriteBytes(L"tree\\" + path, bytes);
        AddFile(folder, L"tree\\" + path);
    }

    CComPtr<IOrvanePrj> first;
};

TEST_F(Appending, TheDiscShowsOldAndNewFilesWithoutWritingTheOldAgain)
{
    ASSERT_OK(first->set_DiscTitle(Text(L"Archive")));
    ASSERT_OK(first->set_FileSystem(FISYS_JOLIET | FISYS_UDF_201));
    ASSERT_OK(Burn(first));
    const size_t before = ReadBytes(kDiscPath).size();

    const auto project = WithNewFile(L"second.txt");
    EXPECT_THAT(Names(Root(project)), testing::UnorderedElementsAre(L"big.bin", L"empty", L"folder", L"second.txt"));
    EXPECT_EQ(Get(project, &IOrvanePrj::get_DiscTitle), L"Archive");
    const ULONGLONG estimate = Get(project, &IBurnPrj::get_EstimateRequireSize);
    EXPECT_LT(estimate, kMiB);
    ASSERT_OK(Burner(project)->set_Verify(VARIANT_TRUE));
    ASSERT_OK(Burn(project));
    // The estimate is exact, not an upper bound: the disc grows by just that many bytes.
    EXPECT_EQ(ReadBytes(kDiscPath).size(), before + estimate);

    // The same project goes on after its burn, without being created again, and must build on the
    // session that it has just written.
    AddNewFile(Child(Root(project), L"folder").As<IMediaDataFolder>(), L"folder\\third.txt");
    ASSERT_OK(Burn(project));
    EXPECT_EQ(Difference("tree", kDisc), "");
    // Naming the type makes 7zz read the UDF structures, so a fault there cannot hide behind a
    // sound Joliet tree.
    Host("7zz x -tudf -oudf drives/E/disc.iso && diff -r tree udf");
}

TEST_F(Appending, AClosedDiscTakesNoMore)
{
    ASSERT_OK(Burner(first)->set_DiscClose(CLOSE_DISC));
    ASSERT_OK(Burn(first));
    const std::string before = ReadBytes(kDiscPath);
    EXPECT_EQ(Burn(WithNewFile(L"new.txt")), HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT));
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole disc.
    EXPECT_TRUE(ReadBytes(kDiscPath) == before);
}

TEST_F(Appending, AnAbortOrATestLeavesTheDiscByteForByte)
{
    ASSERT_OK(Burn(first));
    const std::string before = ReadBytes(kDiscPath);
    const auto project = WithNewFile(L"new.txt");
    // The sink stays attached for the test recording below, which must succeed, so it may not
    // report FUNC_RECORDING as a real one does.
    const EventSink sink(Burner(project), DuringStage(FUNC_RECORDING, Abort));
    EXPECT_EQ(Burn(project), E_ABORT);
    EXPECT_TRUE(ReadBytes(kDiscPath) == before);

    ASSERT_OK(Burner(project)->set_WriteTest(VARIANT_TRUE));
    EXPECT_OK(Burn(project));
    EXPECT_TRUE(ReadBytes(kDiscPath) == before);
}

TEST_F(Appending, ADiscThatHasChangedMeanwhileIsRefused)
{
    const auto sawBlankDisc = NewProject(ORVANPROJECT_TYPE_APPEND_DATA, 'E');
    ASSERT_OK(Burn(first));
    const auto sawFirstDisc = NewProject(ORVANPROJECT_TYPE_EDIT_DATA, 'E');
    // Another disc of the very same size.
    ASSERT_OK(Child(Root(first), L"big.bin").As<IMediaBase>()->set_Name(Text(L"new.bin")));
    ASSERT_OK(Burn(first));

    const std::string before = ReadBytes(kDiscPath);
    EXPECT_EQ(Burn(sawBlankDisc), HRESULT_FROM_WIN32(ERROR_WRONG_DISK));
    EXPECT_EQ(Burn(sawFirstDisc), HRESULT_FROM_WIN32(ERROR_WRONG_DISK));
    // An image is refused as well, because the old files that it needs would be read from the
    // wrong disc.
    EXPECT_EQ(BurnImage(sawFirstDisc, L"out.iso"), HRESULT_FROM_WIN32(ERROR_WRONG_DISK));
    EXPECT_TRUE(ReadBytes(kDiscPath) == before);
}

TEST_F(Appending, ImagesAndBlankDiscsGetTheOldFilesToo)
{
    ASSERT_OK(Burn(first));
    const auto project = WithNewFile(L"new.txt");
    ASSERT_OK(BurnImage(project, L"out.iso"));
    // F is blank, so the old files must be read from the disc in E and written in full.
    ASSERT_OK(Burner(project)->set_BurnDrive('F'));
    ASSERT_OK(Burn(project));
    ASSERT_OK(Burner(project)->set_BurnDrive('E'));
    // The first copy extends the disc in E, which is then ejected. The second goes to a fresh disc
    // and needs the old files too, although their source has left the drive.
    ASSERT_OK(Burner(project)->set_Copies(2));
    ASSERT_OK(Burn(project));
    for (const char* image : {"out.iso", "drives/F/disc.iso", "drives/E/ejected/0001/disc.iso", kDisc})
        EXPECT_EQ(Difference("tree", image), "") << image;
}

TEST_F(Appending, ADamagedDiscMakesNoProject)
{
    ASSERT_OK(BurnImage(first, L"out.iso"));
    const std::string whole = ReadBytes(L"out.iso");
    WriteBytes(kDiscPath, whole);
    // The control: the undamaged image gives the three entries of the tree, so the failures below
    // come from the damage.
    EXPECT_THAT(Names(Root(NewProject(ORVANPROJECT_TYPE_EDIT_DATA, 'E'))), testing::SizeIs(3));

    // Sector 17 holds the Joliet volume descriptor, after the primary one in sector 16. Its root
    // directory record starts at byte 156, and the extent follows two bytes later, as four bytes
    // in each byte order.
    constexpr size_t kJolietRootExtent = 17 * kBlock + 158;
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - kMiB), std::string(whole).replace(kJolietRootExtent, 8, 8, '\x7F')})
    {
        WriteBytes(kDiscPath, damaged);
        // Damage found while reading the disc comes back as this one code, whether the end is
        // missing or the root points far outside the image.
        EXPECT_EQ(Sdk()->CreateProject(ORVANPROJECT_TYPE_EDIT_DATA, 'E', CComPtr<IBurnPrj>().Put()), E_OUTOFMEMORY);
    }
}

namespace
{
struct Comparison
{
    // Fills the counts and lists in the same order: added, replaced, removed. The two flags are
    // not examined, so one variable takes both.
    HRESULT Make(IOrvanePrj* project)
    {
        VARIANT_BOOL unused;
        return project->GetSyncEditDiscInfo(&counts[0], &counts[1], &counts[2], &unused, &unused, add.Put(),
                                            replace.Put(), remove.Put());
    }

    static std::vector<std::wstring> Paths(IMediaDataArray* list)
    {
        std::vector<std::wstring> paths;
        for (const auto& item : Items(list))
            paths.push_back(Get(item, &IMediaData::get_FileName));
        return paths;
    }

    int counts[3];
    CComPtr<IMediaDataArray> add, replace, remove;
};
} // namespace

TEST_F(Appending, AnEditIsComparedWithTheDiscAndThenBurned)
{
    WriteBytes(L"tree\\same.txt", "same");
    WriteBytes(L"tree\\edited.txt", "before");
    // A new project, because the one from SetUp was made before these two files existed.
    ASSERT_OK(Burn(ProjectOf(L"tree", 'E')));
    Comparison found;
    // This project creates a disc instead of editing one, so it has nothing to be compared with.
    EXPECT_EQ(found.Make(first), E_FAIL);

    const auto project = NewProject(ORVANPROJECT_TYPE_EDIT_DATA, 'E').As<IOrvanePrj>();
    const auto root = Root(project);
    // Deleted and then added again below, so the comparison has to go by content: same.txt must
    // turn up in none of the lists.
    for (const wchar_t* name : {L"folder", L"same.txt", L"edited.txt"})
        ASSERT_OK(Delete(root, name));
    ASSERT_OK(Child(root, L"big.bin").As<IMediaBase>()->set_Name(Text(L"moved.bin")));
    Host("cd tree; rm -r folder; mv big.bin moved.bin");
    AddNewFile(root, L"same.txt", "same");
    // Six bytes like the old text, so the size does not give the change away.
    AddNewFile(root, L"edited.txt", "after!");
    AddNewFile(AddFolder(root, L"more"), L"more\\new.txt");
    AddNewFile(root, L"last.txt");

    ASSERT_OK(found.Make(project));
    // The added files are moved.bin, new.txt and last.txt, and the removed ones big.bin and
    // old.txt. A renamed file thus counts once on each side, and folders are not counted.
    EXPECT_THAT(found.counts, ElementsAre(3, 1, 2));
    EXPECT_THAT(found.Paths(found.add), ElementsAre(L"\\moved.bin", L"\\more\\new.txt", L"\\last.txt"));
    EXPECT_THAT(found.Paths(found.replace), ElementsAre(L"\\edited.txt"));
    EXPECT_THAT(found.Paths(found.remove), ElementsAre(L"\\big.bin", L"\\folder\\old.txt"));
    EXPECT_EQ(Items(found.add).at(0).As<IMediaBase>()->set_Name(Text(L"x")), E_FAIL);

    // One wrong list makes the whole call fail before it releases anything, so the removed files
    // are still there on the next check.
    EXPECT_EQ(project->ReleaseSyncEditDiscInfo(found.add.Address(), CComPtr<IMediaDataArray>().Address(),
                                               found.remove.Address()),
              E_FAIL);
    EXPECT_THAT(Items(found.remove), testing::SizeIs(2));
    // A list of the project itself, not of the comparison. Releasing it would empty the root,
    // which must keep its six entries: empty, moved.bin, same.txt, edited.txt, more and last.txt.
    auto folderList = Get(root, &IMediaDataFolder::get_Datas);
    EXPECT_EQ(project->ReleaseSyncEditDiscInfo(folderList.Address(), found.replace.Address(), found.remove.Address()),
              E_FAIL);
    EXPECT_THAT(Items(folderList), testing::SizeIs(6));
    EXPECT_OK(project->ReleaseSyncEditDiscInfo(found.add.Address(), found.replace.Address(), found.remove.Address()));
    EXPECT_THAT(Items(found.remove), IsEmpty());

    ASSERT_OK(Burn(project));
    EXPECT_EQ(Difference("tree", kDisc), "");
    // The burn makes the new disc the one to compare with, so no difference remains.
    ASSERT_OK(found.Make(project));
    EXPECT_THAT(found.counts, ElementsAre(0, 0, 0));
}
