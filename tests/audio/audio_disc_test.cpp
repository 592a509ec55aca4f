// Burning audio CDs to images and drives.
#include "audio_test.h"

#include "platform/handles.h"

using AudioDiscs = AudioTest;

// One.wav lasts 4.005 seconds, which at 75 sectors a second is 300.4 sectors and fills 301 once
// padded; two.wav takes 375. The numbers expected from cd-info follow from that. Addresses start
// after the 150 sectors of lead-in at 00:02:00, so track 2 at sector 301 is 451 sectors in, or
// 00:06:01, and the lead-out lies at 676.
TEST_F(AudioDiscs, AnImageHoldsTheSamplesAndItsCueSheetTheTracksAndTexts)
{
    const auto project = TwoTracks();
    const auto album = project.As<ICDTextAlbumInfo>();
    const auto track = Items(Tracks(project))[1].As<IAudioTrack>();
    // Takes the album or a track, as both interfaces have setters of these names. Each field gets
    // a different text, so a value written under the wrong keyword would show.
    const auto setTexts = [](const auto& owner, const std::wstring& of) {
        Require(owner->set_CDTextPerformer(Text(of + L" performer")));
        Require(owner->set_CDTextWriter(Text(of + L" writer")));
        Require(owner->set_CDTextComposer(Text(of + L" composer")));
        Require(owner->set_CDTextMessage(Text(of + L" message")));
        Require(owner->set_CDTextArranger(Text(of + L" arranger")));
        Require(owner->set_CDTextGenre(Text(of + L" genre")));
    };
    setTexts(album, L"album");
    setTexts(track, L"track");
    ASSERT_OK(album->set_CDTextTitleName(Text(L"Café")));
    ASSERT_OK(album->set_CDTextISRC(Text(L"0123456789012")));
    ASSERT_OK(album->set_CDTextDiscID(Text(L"XY12345")));
    ASSERT_OK(track->set_CDTextISRC(Text(L"DEABC2612345")));
    // The name has two dots: only the last extension gives way to .cue, so the sheet is
    // my.album.cue.
    ASSERT_OK(BurnImage(project, L"my.album.bin"));

    // Compares the whole image, so a header, a gap between the tracks or a missing fill at the end
    // of track 1 would fail here.
    EXPECT_TRUE(ReadBytes(L"my.album.bin") == BothTracks());
    EXPECT_EQ(Get(project, &IBurnPrj::get_EstimateRequireSize), (301 + 375) * kSector);
    const std::string info = CdInfo("my.album.cue");
    for (const char* expected :
         {"CD-DA", "Track List (1 - 2)", " 1: 00:02:00 000000 audio", " 2: 00:06:01 000301 audio", "000676 leadout",
          "Disc:\n\tTITLE: Café\n\tPERFORMER: album performer\n\tSONGWRITER: album writer\n\tCOMPOSER: album composer\n"
          "\tMESSAGE: album message\n\tARRANGER: album arranger\n\tUPC_EAN: 0123456789012\n\tGENRE: album genre\n"
          "\tDISC_ID: XY12345\n",
          "Track 1:\n\tTITLE: One\nCD-TEXT for Track 2:\n\tTITLE: Two\n\tPERFORMER: track performer\n"
          "\tSONGWRITER: track writer\n\tCOMPOSER: track composer\n\tMESSAGE: track message\n"
          "\tARRANGER: track arranger\n\tGENRE: track genre\n"})
        EXPECT_THAT(info, HasSubstr(expected));
    // cd-info shows neither of these.
    EXPECT_THAT(ReadBytes(L"my.album.cue"), HasSubstr("FILE \"my.album.bin\" BINARY"));
    // The track's ISRC stands as a command of its own in the sheet, unlike the album's, which
    // cd-info lists above as UPC_EAN.
    EXPECT_THAT(ReadBytes(L"my.album.cue"), HasSubstr("    ISRC \"DEABC2612345\""));
}

TEST_F(AudioDiscs, ATextCannotBreakOutOfItsField)
{
    const auto project = TwoTracks();
    const auto track = Items(Tracks(project))[0].As<IAudioTrack>();
    // Written as it is, this title would close its quotes and add a FILE and a TRACK line to the
    // sheet.
    ASSERT_OK(track->set_CDTextTitleName(Text(L"x\"\r\nFILE \"other.bin\" BINARY\nTRACK 02 AUDIO\tend")));
    // A long text of characters that need several bytes each in the sheet; only its beginning is
    // checked below.
    ASSERT_OK(track->set_CDTextMessage(Text(std::wstring(1023, L'日'))));
    ASSERT_OK(BurnImage(project, L"out.bin"));

    const std::string info = CdInfo("out.cue");
    EXPECT_THAT(info, HasSubstr("Track List (1 - 2)"));
    // Double quotes turn into single ones, and line breaks and tabs into spaces. CdInfo squeezes
    // runs of spaces, so this does not tell whether \r\n gives one space or two.
    EXPECT_THAT(info, HasSubstr("TITLE: x' FILE 'other.bin' BINARY TRACK 02 AUDIO end\n"));
    EXPECT_THAT(ReadBytes(L"out.cue"), HasSubstr("MESSAGE \"日日日"));
}

TEST_F(AudioDiscs, AFailedBurnLeavesTheEarlierImageAndTheSources)
{
    const auto project = TwoTracks();
    WriteBytes(L"out\\a.bin", "earlier image");
    WriteBytes(L"out\\a.cue", ", earlier sheet");
    // The shell lists a.bin before a.cue, so the two texts join into one sentence. Text in a
    // leftover file in the folder would show up in it too.
    const auto expectFailure = [&](HRESULT result, HRESULT expected) {
        EXPECT_EQ(result, expected);
        EXPECT_EQ(Host("cat out/*"), "earlier image, earlier sheet");
    };
    const auto burn = [&] { return BurnImage(project, L"out\\a.bin"); };

    // The first three are refused for what they name: a project without tracks, an image whose
    // name its own sheet would need, and an image that would overwrite a source of the project.
    expectFailure(BurnImage(NewProject(ORVANPROJECT_TYPE_AUDIO), L"out\\a.bin"), HRESULT_FROM_WIN32(ERROR_EMPTY));
    expectFailure(BurnImage(project, L"out\\a.CUE"), HRESULT_FROM_WIN32(ERROR_INVALID_NAME));
    expectFailure(BurnImage(project, L"two.wav"), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    {
        // The sink lives only in this block, so the burns after it are not aborted.
        const EventSink sink(Burner(project), DuringStage(FUNC_WRITE_DISCIMAGE_FILE, Abort));
        expectFailure(burn(), E_ABORT);
    }
    {
        // The image cannot be replaced, which shows only once its sheet has been.
        const CHandle inUse(
            CreateFileW(L"out\\a.bin", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        // The handle does not share deletion, which blocks the replacement of a.bin. By then the
        // new sheet is in place, so the burn has to put the earlier one back for the check to
        // pass.
        expectFailure(burn(), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    }
    // The track was added when the file lasted 5 seconds, and a source that has changed since is
    // refused. This step and the next spoil the project for further burns, so they come last.
    Synthesize("two.wav", "6 sine 440");
    expectFailure(burn(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID));
    Host("rm two.wav");
    expectFailure(burn(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(AudioDiscs, ADriveGetsEveryCopyWhateverASinkDoesToTheProject)
{
    AddDrive('E', "CD-R");
    const auto project = TwoTracks('E');
    const auto burner = Burner(project);
    ASSERT_OK(burner->set_Copies(2));
    ASSERT_OK(burner->set_Verify(VARIANT_TRUE));
    // Without direct burning an image is made first, which is why FUNC_CREATE_UDFIMAGE is expected
    // among the events and the temp folder is checked at the end.
    ASSERT_OK(burner->set_DirectBurn(VARIANT_FALSE));
    const auto tracks = Tracks(project);
    // Empties the project while the burn is already under way. Both copies must still hold both
    // tracks and their titles, so the burn may not go back to the project for them.
    const EventSink sink(burner, DuringStage(FUNC_CHECK_DISC, [&](long&) { tracks->RemoveAll(); }));
    ASSERT_OK(burner->Burn(VARIANT_TRUE));

    EXPECT_TRUE(ReadBytes(L"drives\\E\\disc.bin") == BothTracks());
    // The first copy has moved to ejected/0001 and the second is still in the drive; the two must
    // be identical.
    Host("cd drives/E; cmp disc.bin ejected/0001/disc.bin && cmp disc.cue ejected/0001/disc.cue");
    EXPECT_THAT(CdInfo("drives/E/disc.cue"), HasSubstr("TITLE: Two"));
    EXPECT_THAT(sink.Numbers(kOnFunction), testing::IsSupersetOf({FUNC_CREATE_UDFIMAGE, FUNC_VERIFYING}));
    // Events arrive on another thread than the caller's, so a sink has to expect that.
    EXPECT_NE(sink.Events().back().thread, GetCurrentThreadId());
    EXPECT_EQ(Host("ls temp"), "");
}

TEST_F(AudioDiscs, ADiscThatDoesNotSuitStaysAsItWas)
{
    // The two tracks need 676 sectors: E is one too small, and G holds them exactly.
    AddDrive('E', "CD-R", 675);
    AddDrive('F', "DVD-R");
    AddDrive('G', "CD-R", 676);
    const auto project = TwoTracks();
    const auto burnTo = [&](int drive) {
        Require(Burner(project)->set_BurnDrive(drive));
        return Burn(project);
    };
    EXPECT_EQ(burnTo('E'), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    EXPECT_EQ(burnTo('F'), HRESULT_FROM_WIN32(ERROR_UNRECOGNIZED_MEDIA));
    ASSERT_OK(Burner(project)->set_WriteTest(VARIANT_TRUE));
    // A test write succeeds and leaves the disc blank, so the real burn to the same disc can
    // follow.
    EXPECT_OK(burnTo('G'));
    EXPECT_EQ(Host("find drives -name '*.bin'"), "");

    ASSERT_OK(Burner(project)->set_WriteTest(VARIANT_FALSE));
    EXPECT_OK(burnTo('G'));
    // The burn before has used the disc up, so a second one is refused.
    EXPECT_EQ(burnTo('G'), HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT));
}
