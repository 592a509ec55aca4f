#include "device/device_test.h"

using DeviceScript = DeviceTest;

TEST_F(DeviceScript, ListsTheDrives)
{
    AddDrive('E', "CD-RW");
    AddDrive('F', "DVD+R");
    Host("cp $SOURCE/tests/device/list_drives.vbs .");

    ASSERT_EQ(system("regsvr32 /s sdk\\TQ_OrvaneSDK.dll"), 0);
    EXPECT_EQ(system("cscript //nologo list_drives.vbs > drives.txt"), 0);
    EXPECT_EQ(system("regsvr32 /s /u sdk\\TQ_OrvaneSDK.dll"), 0);
    EXPECT_EQ(ReadBytes(L"drives.txt"), "E: File-backed CD-RW drive (E:)\r\nF: File-backed DVD+R drive (F:)\r\n");
}
