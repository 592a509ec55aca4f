// Making and deleting projects, their properties and the burn manager's settings.
#include "data_test.h"

#include <set>

using Projects = DataTest;

TEST_F(Projects, EachTypeHasTheRightParts)
{
    const std::set data{1, 2, 3, 4, 8, 9, 11, 13, 14, 15}, audio{5, 15};
    for (int type = ORVANPROJECT_TYPE_NULL; type <= ORVANPROJECT_TYPE_CD_EXTRA; ++type)
    {
        SCOPED_TRACE(type);
        const auto project = NewProject(ORVAN_PROJECT_TYPE(type)).As<IOrvanePrj>();
        EXPECT_OK(project->set_ProjectType(ORVANPROJECT_TYPE_DISC_COPY));
        EXPECT_EQ(Get(project, &IBurnPrj::get_ProjectType), type);

        const HRESULT ofData = data.contains(type) ? S_OK : E_FAIL;
        EXPECT_EQ(project->get_MediaDataTree(CComPtr<IMediaDataTree>().Put()), ofData);
        EXPECT_EQ(project->set_FileSystem(FISYS_JOLIET), ofData);
        EXPECT_EQ(project->set_SpanMethod(OPTIMIZE_METHOD), ofData);
        EXPECT_EQ(project->get_MediaTrackArray(CComPtr<IMediaTrackArray>().Put()),
                  audio.contains(type) ? S_OK : E_FAIL);
        EXPECT_EQ(project.As<IBootableInfo>()->set_Bootable(VARIANT_TRUE), audio.contains(type) ? E_FAIL : ofData);
        if (data.contains(type) || audio.contains(type))
            continue;

        EXPECT_EQ(Get(project, &IOrvanePrj::get_DiscType), 0);
        EXPECT_EQ(Burner(project)->set_Copies(1), E_FAIL);
        EXPECT_EQ(Burner(project)->set_BurnDrive('E'), E_FAIL);
        EXPECT_EQ(project->Save(Text(L"nothing.prj")), E_FAIL);
        EXPECT_OK(Burn(project));
    }
}

TEST_F(Projects, TheCollectionListsTheLivingOnesInOrder)
{
    const auto types = [] {
        std::vector<int> found;
        for (const auto& project : Items(Get(Sdk(), &IOrvaneSDK::get_Projects)))
            found.push_back(Get(project, &IBurnPrj::get_ProjectType));
        return found;
    };
    NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    CComPtr<IBurnPrj> second = NewProject(ORVANPROJECT_TYPE_CREATE_MP3);
    NewProject(ORVANPROJECT_TYPE_NULL);

    CComPtr<IBurnPrj> refused;
    EXPECT_EQ(Sdk()->CreateProject(ORVAN_PROJECT_TYPE(17), 0, refused.Put()), E_FAIL);
    {
        const Replace<kdrCreateProject> broken(E_ACCESSDENIED);
        EXPECT_EQ(Sdk()->CreateProject(ORVANPROJECT_TYPE_CREATE_DATA, 0, refused.Put()), E_OUTOFMEMORY);
    }
    EXPECT_THAT(types(), ElementsAre(1, 3, 0));

    EXPECT_OK(Sdk()->DeleteProject(second.Address()));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Sdk()->DeleteProject(second.Address()), E_FAIL);
    EXPECT_THAT(types(), ElementsAre(1, 0));
}

TEST_F(Projects, PropertiesKeepWhatTheEngineAccepts)
{
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA).As<IOrvanePrj>();
    for (const DWORD refused : {DWORD{FISYS_UDF_250}, DWORD{FISYS_UDF_260}, DWORD{0}, DWORD{FISYS_ALL}})
        EXPECT_EQ(project->set_FileSystem(refused), E_FAIL) << refused;
    EXPECT_EQ(Get(project, &IOrvanePrj::get_FileSystem), FISYS_JOLIET);

    EXPECT_OK(project->set_DiscType(DSCTYPE_BD));
    EXPECT_EQ(project->set_DiscType(ORVAN_DISC_TYPE(3)), E_FAIL);
    EXPECT_EQ(Get(project, &IOrvanePrj::get_DiscType), DSCTYPE_BD);

    EXPECT_OK(project->set_DiscTitle(Text(L"Disc 日")));
    EXPECT_EQ(Get(project, &IOrvanePrj::get_DiscTitle), L"Disc 日");
    EXPECT_OK(project->set_FileSystem(FISYS_ISO_ONLY));
    EXPECT_EQ(Get(project, &IOrvanePrj::get_DiscTitle), L"Disc ?");
}

TEST_F(Projects, EachFlagIsItsOwnAndOnlyVariantTrueSetsIt)
{
    const auto burner = Burner(NewProject(ORVANPROJECT_TYPE_CREATE_DATA));
    const std::pair<decltype(&IBurnMgr::get_Verify), decltype(&IBurnMgr::set_Verify)> flags[] = {
        {&IBurnMgr::get_CheckSource, &IBurnMgr::set_CheckSource}, {&IBurnMgr::get_Verify, &IBurnMgr::set_Verify},
        {&IBurnMgr::get_DirectBurn, &IBurnMgr::set_DirectBurn},   {&IBurnMgr::get_UnderRun, &IBurnMgr::set_UnderRun},
        {&IBurnMgr::get_WriteTest, &IBurnMgr::set_WriteTest},     {&IBurnMgr::get_SyncDisc, &IBurnMgr::set_SyncDisc}};
    for (const auto& chosen : flags)
    {
        for (const auto& flag : flags)
            ASSERT_OK((burner.Get()->*flag.second)(&flag == &chosen ? VARIANT_TRUE : 1));
        for (const auto& flag : flags)
            EXPECT_EQ(Get(burner, flag.first), &flag == &chosen ? VARIANT_TRUE : VARIANT_FALSE) << &flag - flags;
    }
}

TEST_F(Projects, NumbersAreCheckedOrNormalised)
{
    const auto burner = Burner(NewProject(ORVANPROJECT_TYPE_CREATE_DATA));
    EXPECT_OK(burner->set_Copies(0));
    EXPECT_EQ(burner->set_Copies(-1), E_FAIL);
    EXPECT_OK(burner->set_UseImage(WRITE_IMAGE));
    EXPECT_EQ(burner->set_UseImage(3), E_FAIL);
    EXPECT_EQ(burner->set_UseImage(-1), E_FAIL);
    EXPECT_OK(burner->set_DiscClose(ORVAN_DISC_CLOSE(5)));
    EXPECT_OK(burner->set_SessionClose(OPEN_SESSION));
    EXPECT_OK(burner->set_WriteMethod(ORVAN_WRITE_METHOD(5)));
    EXPECT_OK(burner->set_WriteSpeedType(ORVAN_SPEED_TYPE(5)));
    EXPECT_OK(burner->set_WriteSpeed(7056));
    EXPECT_EQ(burner->set_AutoEject(VARIANT_TRUE), E_FAIL);

    EXPECT_EQ(Get(burner, &IBurnMgr::get_Copies), 0);
    EXPECT_EQ(Get(burner, &IBurnMgr::get_UseImage), WRITE_IMAGE);
    EXPECT_EQ(Get(burner, &IBurnMgr::get_DirectBurn), VARIANT_FALSE);
    EXPECT_EQ(Get(burner, &IBurnMgr::get_DiscClose), CLOSE_DISC);
    EXPECT_EQ(Get(burner, &IBurnMgr::get_SessionClose), OPEN_SESSION);
    EXPECT_EQ(Get(burner, &IBurnMgr::get_WriteMethod), KDB_WRITE_DISC_ONCE);
    EXPECT_EQ(Get(burner, &IBurnMgr::get_WriteSpeedType), DVD_BASE);
    EXPECT_EQ(Get(burner, &IBurnMgr::get_WriteSpeed), 7056);
}

TEST_F(Projects, AnImagePathAndADriveExcludeEachOther)
{
    AddDrive('E', "CD-R");
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA, 'E');
    const auto burner = Burner(project);
    ASSERT_OK(burner->set_ImagePath(Text(L"out.iso")));
    EXPECT_EQ(Get(burner, &IBurnMgr::get_BurnDrive), 0);
    EXPECT_EQ(burner->set_ImagePath(Text(std::wstring(MAX_PATH, L'x'))), E_FAIL);
    ASSERT_OK(burner->set_BurnDrive(0));
    EXPECT_OK(Burn(project));
    EXPECT_TRUE(Exists(L"out.iso") && !Exists(kDiscPath));

    ASSERT_OK(burner->set_BurnDrive('E'));
    EXPECT_OK(Burn(project));
    EXPECT_TRUE(Exists(kDiscPath));

    ASSERT_OK(burner->set_BurnDrive(0));
    EXPECT_EQ(Burn(project), HRESULT_FROM_WIN32(ERROR_INVALID_DRIVE));
}

TEST_F(Projects, AllShareOneWorkingFolderThatMustExist)
{
    MakeFolders(L"work");
    const auto burner = Burner(NewProject(ORVANPROJECT_TYPE_CREATE_DATA));
    EXPECT_OK(burner->set_WorkingFolder(Text(FullPath(L"work"))));
    EXPECT_EQ(burner->set_WorkingFolder(Text(L"missing")), E_FAIL);
    EXPECT_EQ(Get(Burner(NewProject(ORVANPROJECT_TYPE_NULL)), &IBurnMgr::get_WorkingFolder), FullPath(L"work"));
}
