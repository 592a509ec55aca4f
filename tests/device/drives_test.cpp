// The bundled drives as a client sees them.
#include "device/device_test.h"
#include "engines/KDDEVMGR.h"
#include "support/debug_output.h"

using namespace testing;
using Drives = DeviceTest;

namespace
{
Event Arrival(long letter) { return {kOnDeviceChange, {MESSAGEID_DeviceArrival, letter, 0}}; }
Event Removal(long letter) { return {kOnDeviceChange, {MESSAGEID_DeviceRemoveComplete, letter, 0}}; }
} // namespace

TEST_F(Drives, AreListedInTheOrderOfTheirLetters)
{
    AddDrive('F', "BD-RE");
    AddDrive('E', "CD-R");
    const auto devices = Devices();

    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::get_TotalDevice), 2);
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::GetDeviceNum, DRCAP_ERASE_DISC), 1);
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::GetDriveLetter, 0), 'E');
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::GetDriveLetter, 2), 0);
    EXPECT_EQ(Index('F'), 1);
    EXPECT_EQ(Index('G'), -1);
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::GetDeviceName, 1), L"File-backed BD-RE drive (F:)");
    CComBSTR name;
    EXPECT_EQ(devices->GetDeviceName(2, name.Put()), Win32(ERROR_INVALID_DRIVE));

    DWORD capability = 0, extended = 1;
    EXPECT_OK(devices->GetDeviceCapability(0, &capability, &extended));
    EXPECT_EQ(capability & (DRCAP_WRITE_CDR | DRCAP_WRITE_DVD | DRCAP_ERASE_DISC), DRCAP_WRITE_CDR);
    EXPECT_EQ(extended, 0u);
    EXPECT_OK(devices->GetDeviceCapability(1, nullptr, &extended));
    EXPECT_EQ(extended, DWORD{DRCAPEX_WRITE_BDRE | DRCAPEX_READ_DVD | DRCAPEX_READ_BD});

    EXPECT_OK(devices->ReleaseDevice());
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::get_TotalDevice), 0);
    EXPECT_OK(devices->InitDevice(nullptr));
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::get_TotalDevice), 2);
}

TEST_F(Drives, EachMediumHasItsTypeSpaceAndSpeeds)
{
    constexpr DWORD kRewritable = DSCTYPEINFO_ERASABLE | DSCTYPEINFO_FORMATTABLE;
    const struct
    {
        char letter;
        const char* media;
        DWORD type, blocks;
        const char *fastestRead, *slowestWrite;
    } cases[] = {
        {'E', "CD-R", DSCTYPEINFO_CD_R, 360'000, "48x (7200 KB/s) = 8448", "8x (1200 KB/s) = 1408"},
        {'F', "cd-rw", DSCTYPEINFO_CD_RW | kRewritable, 360'000, "24x (3600 KB/s) = 4224", "4x (600 KB/s) = 704"},
        {'G', "DVD-R", DSCTYPEINFO_DVD_R, 2'298'496, "16.0x (22160 KB/s) = 22160", "4.0x (5540 KB/s) = 5540"},
        {'H', "DVD+R", DSCTYPEINFO_DVD_PULSR, 2'295'104, "16.0x (22160 KB/s) = 22160", "4.0x (5540 KB/s) = 5540"},
        {'I', "DVD+RW", DSCTYPEINFO_DVD_PLUSRW | kRewritable, 2'295'104, "8.0x (11080 KB/s) = 11080",
         "2.4x (3324 KB/s) = 3324"},
        {'J', "BD-R", DSCTYPEINFO_BD_R, 12'219'392, "6.0x (24930 KB/s) = 24930", "2.0x (8310 KB/s) = 8310"},
        {'K', "BD-RE", DSCTYPEINFO_BD_RE | kRewritable, 12'219'392, "2.0x (8310 KB/s) = 8310",
         "1.0x (4155 KB/s) = 4155"},
    };
    for (const auto& drive : cases)
        AddDrive(drive.letter, drive.media);

    for (const auto& [letter, media, type, blocks, fastestRead, slowestWrite] : cases)
    {
        SCOPED_TRACE(media);
        EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDiscType, Index(letter)), type | DSCTYPEINFO_BLANK_DISC);
        EXPECT_THAT(Space(letter), ElementsAre(blocks, blocks, blocks, 2048));

        const DWORD fastest = Get(Devices(), &IBurnDeviceUtil::GetDriveWriteMaxSpeed, letter);
        const long writeSpeeds = Get(Devices(), &IBurnDeviceUtil::GetDriveWriteSpeedNum, letter);
        const long readSpeeds = Get(Devices(), &IBurnDeviceUtil::GetDriveReadSpeedNum, letter);
        EXPECT_EQ(Speed(kRead, letter, 0), fastestRead);
        EXPECT_EQ(Speed(kWrite, letter, writeSpeeds - 1), slowestWrite);
        EXPECT_THAT(Speed(kWrite, letter, 0), EndsWith(Format("= %u", fastest)));
        EXPECT_EQ(Speed(kWrite, letter, writeSpeeds), Failure(E_INVALIDARG));
        EXPECT_EQ(Speed(kRead, letter, readSpeeds), Failure(E_INVALIDARG));
    }
}

TEST_F(Drives, TheShippedSettingsConfigureNone)
{
    Host("cp $SOURCE/bundled/engines.ini sdk/");
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::get_TotalDevice), 0);
}

TEST_F(Drives, ABadEntryIsLeftOutWithItsReason)
{
    WriteBytes(L"sdk\\engines.ini", "[Drive.E]\nFolder=e\nMedia=CD-R\nBlocks=77\n"
                                    "[Drive.F]\nMedia=CD-R\n"
                                    "[Drive.G]\nFolder=g\nMedia=Vinyl\n"
                                    "[Drive.H]\nFolder=h\nMedia=CD-R\nBlocks=-5\n"
                                    "[Drive.I]\nFolder=i\nMedia=CD-R\nBlocks=99999999999\n"
                                    "[Drive.J]\nFolder=x\\..\\E\\\nMedia=CD-R\n"
                                    "[Drive.KK]\nFolder=k\nMedia=CD-R\n");
    DebugOutput debugger;
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::get_TotalDevice), 1);
    EXPECT_EQ(Space('E')[0], 77u);

    const std::string lines = debugger.Take();
    for (const char* reason :
         {"F] is left out: Folder", "G] is left out: Media", "H] is left out: Blocks", "I] is left out: Blocks",
          "J] is left out: an earlier drive", "KK] is left out: its name"})
        EXPECT_THAT(lines, HasSubstr(reason));
}

TEST_F(Drives, AnOpenTrayHasNoDiscAndALockedDoorStaysShut)
{
    AddDrive('E', "CD-R");
    BurnFile('E');
    const long burned = Flags('E');
    const auto devices = Devices();
    const EventSink sink(devices);

    ASSERT_OK(devices->LockDriveDoor('E', VARIANT_TRUE));
    EXPECT_EQ(devices->Eject('E', VARIANT_TRUE), Win32(ERROR_DRIVE_LOCKED));
    EXPECT_EQ(devices->AutoEject('E'), Win32(ERROR_DRIVE_LOCKED));
    ASSERT_OK(devices->LockDriveDoor('E', 1)); // only VARIANT_TRUE locks
    EXPECT_EQ(devices->LockDriveDoor('F', VARIANT_TRUE), E_FAIL);

    ASSERT_OK(devices->Eject('E', VARIANT_TRUE));
    ASSERT_OK(devices->Eject('E', VARIANT_TRUE));
    DWORD word;
    EXPECT_EQ(Flags('E'), 0);
    EXPECT_EQ(devices->GetDiscType(0, &word), E_UNEXPECTED);
    EXPECT_EQ(devices->GetDiscSpaceInfo(0, &word, &word, &word, &word), Win32(ERROR_NOT_READY));
    EXPECT_EQ(BurnerOfFile('E', L"other.txt")->Burn(VARIANT_FALSE), Win32(ERROR_NOT_READY));
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::WaitForReady, 'E', 1, VARIANT_TRUE), 0);

    ASSERT_OK(devices->Eject('E', 1)); // only VARIANT_TRUE opens
    EXPECT_EQ(Flags('E'), burned);
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::WaitForReady, 'E', 0, VARIANT_FALSE), 1);

    ASSERT_TRUE(PumpUntil([&] { return sink.Events().size() >= 2; }));
    EXPECT_THAT(sink.Events(), ElementsAre(Removal('E'), Arrival('E')));
    EXPECT_EQ(sink.Events()[0].thread, GetCurrentThreadId());
    EXPECT_OK(devices->Eject('E', VARIANT_TRUE)) << "the failed burn left the door locked";
}

TEST_F(Drives, TheAutoloaderPutsDiscsAwayInOrder)
{
    AddDrive('E', "CD-R", 5000);
    const EventSink sink(Devices());
    WriteBytes(L"drives\\E\\disc.iso", Noise(3 * 2048));
    EXPECT_EQ(Flags('E'), DSCINF_CDR) << "an image that was put there by hand is a closed disc";
    EXPECT_THAT(Space('E'), ElementsAre(5000, 0, 0, 2048));
    EXPECT_OK(Devices()->CertifyDisc('E'));

    ASSERT_OK(Devices()->AutoEject('E'));
    EXPECT_EQ(Flags('E'), DSCINF_CDR | DSCINF_BLANK);
    BurnFile('E');
    ASSERT_OK(Devices()->AutoEject('E'));

    EXPECT_EQ(ReadBytes(L"drives\\E\\ejected\\0001\\disc.iso"), Noise(3 * 2048));
    EXPECT_EQ(Host("isoinfo -J -f -i drives/E/ejected/0002/disc.iso"), "/first.txt\n");
    EXPECT_EQ(Host("ls drives/E"), "ejected\n");
    ASSERT_TRUE(PumpUntil([&] { return sink.Events().size() >= 4; }));
    EXPECT_THAT(sink.Events(), ElementsAre(Removal('E'), Arrival('E'), Removal('E'), Arrival('E')));
}

TEST_F(Drives, AStuckAutoloaderStopsASpanBeforeItErasesItsOwnDisc)
{
    AddDrive('E', "CD-RW", 1000);
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA, 'E');
    for (const wchar_t* name : {L"a.bin", L"b.bin"})
    {
        WriteBytes(name, Noise(1 << 20));
        Get(Root(project), &IMediaDataFolder::CreateFile, Text(FullPath(name)));
    }
    const Replace<kdsAutoEject> stuck(Win32(ERROR_DRIVE_LOCKED));
    EXPECT_EQ(Burner(project)->Burn(VARIANT_FALSE), Win32(ERROR_WRONG_DISK));
    EXPECT_EQ(Host("isoinfo -J -f -i drives/E/disc.iso"), "/a.bin\n");
}

TEST_F(Drives, ADiscKeepsItsMediumWhenTheDriveIsFedAnother)
{
    AddDrive('E', "CD-R", 5000);
    BurnFile('E');
    const DWORD free = 5000 - ReadBytes(L"drives\\E\\disc.iso").size() / 2048;

    WriteBytes(L"sdk\\engines.ini", "");
    AddDrive('E', "DVD+RW");
    ASSERT_OK(Devices()->InitDevice(nullptr));
    EXPECT_EQ(Flags('E'), DSCINF_CDR | DSCINF_APPENDABLE);
    EXPECT_THAT(Space('E'), ElementsAre(5000, free, free, 2048));
    ASSERT_OK(Devices()->AutoEject('E'));
    EXPECT_TRUE(Flags('E') & DSCINF_DVDPLUSRW);
}

TEST_F(Drives, ADamagedDiscIsRefusedAndCanStillBeEjected)
{
    AddDrive('E', "CD-RW", 5000);
    int number = 0;
    for (const std::string damage :
         {": > disc.state", "truncate -s -3 disc.state", "sed -i s/CD-RW/Vinyl/ disc.state",
          "sed -i s/Used=/Used=99/ disc.state", "sed -i s/Blocks=/Blocks=-/ disc.state", "truncate -s 50M disc.state",
          "cp disc.iso disc.bin", "mv disc.iso disc.bin; echo TRACK > disc.cue"})
    {
        SCOPED_TRACE(damage);
        BurnFile('E');
        const std::string files = Host("cd drives/E; " + damage + "; cksum disc.*");

        long flags;
        EXPECT_EQ(Devices()->GetDiscInfo(0, &flags, &flags), Win32(ERROR_DISK_CORRUPT));
        EXPECT_EQ(Devices()->EraseDisc('E', QUICK_ERASE, VARIANT_FALSE), Win32(ERROR_DISK_CORRUPT));
        EXPECT_EQ(BurnerOfFile('E', L"other.txt")->Burn(VARIANT_FALSE), Win32(ERROR_DISK_CORRUPT));
        ASSERT_OK(Devices()->AutoEject('E'));
        EXPECT_EQ(Host(Format("cd drives/E/ejected/%04d; cksum disc.*", ++number)), files);
    }
}
