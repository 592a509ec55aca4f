// What the device service learns from the copy engine about discs and folders.
#include "copy/copy_test.h"

namespace
{
class Content : public CopyTest
{
protected:
    static ORVAN_MEDIA_CONTENT KindIn(char drive)
    {
        return Get(Devices(), &IBurnDeviceUtil::GetDiscContentType,
                   Get(Devices(), &IBurnDeviceUtil::GetDeviceIndex, drive));
    }
};

TEST_F(Content, TheFilesAndTheMediumTellTheKind)
{
    AddDrive('B', "BD-R");
    AddDrive('C', "CD-R");
    AddDrive('D', "DVD-R");
    // No image has been made for the drive yet, so it counts as empty.
    EXPECT_EQ(KindIn('D'), ORVAN_CNT_UNKNOW);

    // The payload is noise, so names decide and not contents. The folder DVD_RTAV alone is plain
    // data until it holds VR_MANGR.IFO, and the same index.bdmv means AVCHD on a DVD but BD_MV on
    // a BD. A later case replaces the image of an earlier one in the same drive.
    const struct
    {
        char drive;
        const char* file;
        ORVAN_MEDIA_CONTENT kind;
    } cases[] = {
        {'C', "VCD/INFO.VCD", ORVAN_CNT_VCD},        {'C', "video_ts/video_ts.ifo", ORAVN_CNT_DVDVIDEO},
        {'D', "DVD_RTAV/notes.txt", ORVAN_CNT_DATA}, {'D', "DVD_RTAV/VR_MANGR.IFO", ORVAN_CNT_DVD_VR},
        {'D', "BDMV/index.bdmv", ORVAN_CNT_AVCHD},   {'B', "BDMV/index.bdmv", ORVAN_CNT_BD_MV},
    };
    for (const auto& [drive, file, kind] : cases)
    {
        MakeImage(Format("drives/%c/disc.iso", drive), file);
        EXPECT_EQ(KindIn(drive), kind) << drive << ' ' << file;
    }

    // Cuts the image that has just passed as BD_MV down to 102,400 bytes, so that its files can no
    // longer be found.
    Host("truncate -s 100K drives/B/disc.iso");
    EXPECT_EQ(KindIn('B'), ORVAN_CNT_UNKNOW);
}

TEST_F(Content, TheTracksTellTheKindOfACd)
{
    AddDrive('C', "CD-R");
    MakeAudioDisc(L"drives\\C");
    EXPECT_EQ(KindIn('C'), ORVAN_CNT_AUDIO);
    // The order decides: audio before data is a CD Extra, data before audio a mixed CD.
    MakeAudioDisc(L"drives\\C", "AUDIO", "MODE1/2352");
    EXPECT_EQ(KindIn('C'), ORVAN_CNT_CDEXTRA);
    MakeAudioDisc(L"drives\\C", "MODE1/2352", "AUDIO");
    EXPECT_EQ(KindIn('C'), ORVAN_CNT_MIXEDCD);
}

TEST_F(Content, TheImageTypeIsWhatACopyWouldWrite)
{
    AddDrive('A', "CD-R");
    MakeAudioDisc(L"drives\\A");
    AddDrive('B', "CD-R");
    AddDrive('V', "DVD+RW");
    MakeImage("drives/V/disc.iso", "VIDEO_RM/VIDEO_RM.IFO");

    // B is empty and has nothing to write. V holds a recording on a plus medium, so only the
    // conversion for plus media rules out a plain image.
    for (const auto& [drive, conversion, expected] : {std::tuple{'A', NO_CONVERT_ALLOWED, IXB},
                                                      {'B', NO_CONVERT_ALLOWED, NOALLOWED},
                                                      {'V', CONVERT_MINUS_VR2VIDEO, ISO},
                                                      {'V', CONVERT_PLUS_VR2VIDEO, NOALLOWED}})
    {
        DWORD type = MAXDWORD;
        // S_FALSE is no failure here: the type must still be set, to NOALLOWED.
        EXPECT_EQ(Devices()->GetDiscToImageCapacity(drive, conversion, &type), expected == NOALLOWED ? S_FALSE : S_OK);
        EXPECT_EQ(type, DWORD{expected}) << drive;
    }
}

TEST_F(Content, AVideoFolderHoldsTheFilesOfAVideoDisc)
{
    WriteBytes(L"dvd\\VIDEO_TS\\VIDEO_TS.IFO", "DVDVIDEO-VMG");
    WriteBytes(L"bd\\BDMV\\index.bdmv", "INDX0200");
    // Has the right folder name but no files, which must not be enough.
    MakeFolders(L"hollow\\VIDEO_TS");
    const auto passes = [](const wchar_t* folder, VARIANT_BOOL noBdmv = VARIANT_FALSE) {
        return Get(Devices(), &IBurnDeviceUtil::CheckDvdVideoFolderFromHDD, Text(folder), noBdmv) == VARIANT_TRUE;
    };

    EXPECT_TRUE(passes(L"dvd", VARIANT_TRUE));
    EXPECT_TRUE(passes(L"bd"));
    EXPECT_FALSE(passes(L"bd", VARIANT_TRUE));
    EXPECT_FALSE(passes(L"hollow"));
    EXPECT_FALSE(passes(L"missing"));
}
} // namespace
