// A drive whose folder names a device is a bad entry of engines.ini: it is left out, and the others still work.
#include "device/device_test.h"
#include "support/debug_output.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
struct Folder
{
    const char* name;
    const char* setting; // relative to the folder of engines.ini
};

class DeviceFolder : public DeviceTest, public testing::WithParamInterface<Folder>
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        Host("touch drives.txt");
        WriteBytes(L"sdk\\engines.ini", Format("[Drive.E]\r\nFolder=%s\r\nMedia=CD-RW\r\n", GetParam().setting));
        AddDrive('F', "CD-RW");
    }
};

TEST_P(DeviceFolder, LeavesItsDriveOutAndNoCallEndsTheClient)
{
    DebugOutput debugger;
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::get_TotalDevice), 1);
    EXPECT_EQ(Index('E'), -1);
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDriveLetter, 0), 'F');
    EXPECT_THAT(debugger.Take(), HasSubstr("[Drive.E] is left out: Folder"));

    const auto model = Model();
    const EventSink failures(model);
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    WriteBytes(L"file.txt", "content");
    Get(Root(project), &IMediaDataFolder::CreateFile, Text(FullPath(L"file.txt")));
    for (const ExecuteModelType mode : {EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync})
    {
        SCOPED_TRACE(mode);
        ASSERT_OK(model->put_Mode(mode));
        const HRESULT refused = mode == EMT_Thread_ASync ? S_OK : Win32(ERROR_INVALID_DRIVE);
        EXPECT_EQ(Devices()->Eject('E', VARIANT_TRUE), refused);
        EXPECT_EQ(Devices()->AutoEject('E'), refused);
        ASSERT_OK(Burner(project)->set_BurnDrive('E'));
        EXPECT_EQ(Burn(project), refused);

        EXPECT_OK(Devices()->Eject('F', VARIANT_TRUE));
        EXPECT_OK(Devices()->Eject('F', VARIANT_FALSE));
        ASSERT_OK(Burner(project)->set_BurnDrive('F'));
        EXPECT_OK(Burn(project));
        EXPECT_OK(Devices()->AutoEject('F'));
    }
    EXPECT_EQ(Index('F'), 0); // waits for the worker
    EXPECT_THAT(failures.Events(),
                ElementsAre(Event{kOnException, {IBurnDeviceUtil_Eject, Win32(ERROR_INVALID_DRIVE)}},
                            Event{kOnException, {IBurnDeviceUtil_AutoEject, Win32(ERROR_INVALID_DRIVE)}},
                            Event{kOnException, {IBurnMgr_Burn, Win32(ERROR_INVALID_DRIVE)}}));
    EXPECT_EQ(Host("ls drives drives/F/ejected"), "drives:\nF\n\ndrives/F/ejected:\n0001\n0002\n0003\n");
}

// Windows takes a device's name for the device wherever it stands in a path, also with an extension.
INSTANTIATE_TEST_SUITE_P(Drives, DeviceFolder,
                         testing::Values(Folder{"Aux", R"(..\drives\AUX)"}, Folder{"Con", R"(..\drives\CON)"},
                                         Folder{"Nul", R"(..\drives\nul)"}, Folder{"Com1", R"(..\drives\COM1)"},
                                         Folder{"WithBackslash", R"(..\drives\AUX\)"},
                                         Folder{"WithExtension", R"(..\drives\AUX.txt)"},
                                         Folder{"OnTheWay", R"(..\drives\CON\E)"}, Folder{"Pipe", R"(\\.\pipe\E)"},
                                         Folder{"DeviceCom1", R"(\\.\COM1)"}, Folder{"Volume", R"(\\.\C:)"},
                                         Folder{"LiteralVolume", R"(\\?\C:)"}, Folder{"AFile", R"(..\drives.txt)"}),
                         [](const auto& info) { return info.param.name; });
} // namespace
