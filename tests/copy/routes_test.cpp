// Every route from a drive, an image or a folder to a drive or an image.
#include "copy/copy_test.h"

using testing::ElementsAreArray;

namespace
{
struct Route
{
    const char* name;
    const wchar_t* source;
    const wchar_t* target;
    // The file that must equal original.iso, as a host path, since cmp reads it.
    const char* result;
    // Not the number of stages that follow: ImageToDrive plans 4 steps but reports only the check,
    // the recording and the finalizing.
    long plannedSteps;
    std::vector<long> stages; // after the check
    // False makes a copy between two drives go through an image first. With a single drive that
    // happens even when this is true, as OneDrive shows.
    bool direct = true;
};

// The stages are matched exactly and in order, so a stage added to a route, or left out of it,
// needs a change here. OneDrive is the only row with a change of discs between reading and
// recording.
const Route kRoutes[] = {
    {"DriveToDrive", L"E", L"F", "drives/F/disc.iso", 3, {FUNC_RECORDING, FUNC_FINALIZING}},
    {"DriveToDriveByImage",
     L"E",
     L"F",
     "drives/F/disc.iso",
     4,
     {FUNC_CREATE_UDFIMAGE, FUNC_RECORDING, FUNC_FINALIZING},
     false},
    {"OneDrive",
     L"E",
     L"E",
     "drives/E/disc.iso",
     5,
     {FUNC_CREATE_UDFIMAGE, FUNC_NEXT_DISC, FUNC_INSERT_DISC, FUNC_RECORDING, FUNC_FINALIZING}},
    {"DriveToImage", L"E", L"copy.iso", "copy.iso", 2, {FUNC_WRITE_DISCIMAGE_FILE}},
    {"ImageToDrive", L"original.iso", L"F", "drives/F/disc.iso", 4, {FUNC_RECORDING, FUNC_FINALIZING}},
    {"ImageToDvdPlusRw", L"original.iso", L"G", "drives/G/disc.iso", 3, {FUNC_RECORDING}},
    {"ImageToImage", L"original.iso", L"copy.iso", "copy.iso", 3, {FUNC_WRITE_DISCIMAGE_FILE, FUNC_FINALIZING}},
};

class Routes : public CopyTest
{
protected:
    Routes()
    {
        AddDrive('E', "CD-R");
        AddDrive('F', "CD-RW");
        AddDrive('G', "DVD+RW");
        MakeImage("original.iso");
    }
};

class EachRoute : public Routes, public testing::WithParamInterface<Route>
{
};

TEST_P(EachRoute, GivesTheSameBytesInThePlannedSteps)
{
    const Route& route = GetParam();
    // E is loaded for the routes that start from an image too, which do not read it.
    Host("cp original.iso drives/E/disc.iso");
    const Copy copy = NewCopy(route.source, route.target);
    ASSERT_OK(copy.burner->set_DirectBurn(route.direct ? VARIANT_TRUE : VARIANT_FALSE));
    const EventSink sink(copy.burner);

    ASSERT_OK(copy.Run());

    EXPECT_TRUE(AreSame("original.iso", route.result));
    std::vector<long> stages = {FUNC_BEGIN_TASK, FUNC_CHECK_DISC};
    stages.insert(stages.end(), route.stages.begin(), route.stages.end());
    EXPECT_THAT(sink.Numbers(kOnFunction), ElementsAreArray(stages));
    // A single element, so the total must be announced exactly once in a run.
    EXPECT_THAT(sink.Numbers(kOnBurnTotalStep), ElementsAre(route.plannedSteps));
    // The second number of a progress event is the percentage of the whole. It may repeat but not
    // fall, even when a new stage begins.
    const std::vector<long> percents = sink.Numbers(kOnBurnProgress, 1);
    EXPECT_TRUE(std::ranges::is_sorted(percents)) << testing::PrintToString(percents);
    EXPECT_EQ(percents.at(0), 0);
    EXPECT_EQ(percents.back(), 100);

    // The routes that go through an image must have removed it, from the working folder as well as
    // from the current one.
    EXPECT_EQ(Host("find temp . -maxdepth 1 -name '*.tmp'"), "");
    for (const char drive : {'E', 'F', 'G'})
        EXPECT_OK(Devices()->Eject(drive, VARIANT_TRUE)) << "the door of " << drive;
}

INSTANTIATE_TEST_SUITE_P(Copy, EachRoute, testing::ValuesIn(kRoutes), [](const auto& info) { return info.param.name; });

TEST_F(Routes, AFolderBecomesTheRootOfADiscOrAnImage)
{
    // The sizes take in the edges of a 2,048-byte sector: 3,000,000 bytes end inside their 1,465th
    // sector, 2,048 fill one exactly, and the empty file needs none.
    WriteBytes(L"Film\\VIDEO_TS\\VIDEO_TS.IFO", Noise(3'000'000));
    WriteBytes(L"Film\\Größe; 日本\\" + std::wstring(110, L'n'), Noise(2048));
    WriteBytes(L"Film\\empty", "");
    // An empty folder has no file to carry it along, but diff -r would report it missing.
    MakeFolders(L"Film\\nothing");

    ASSERT_OK(NewCopy(L"Film\\", L"copy.iso").Run());
    ASSERT_OK(NewCopy(L"Film\\", L"G").Run());

    for (const char* image : {"copy.iso", "drives/G/disc.iso"})
    {
        // The old output goes first, or files left from the first image could hide what the second
        // one lacks. The UTF-8 locale lets the names that are not ASCII come out as they were
        // written.
        Host(Format("rm -rf out && LC_ALL=C.UTF-8 7zz x -oout %s && diff -r Film out", image));
        EXPECT_THAT(Host(Format("udfinfo %s", image)),
                    testing::AllOf(HasSubstr("label=Film\n"), HasSubstr("udfrev=1.02")));
    }
}

TEST_F(Routes, AnAudioDiscKeepsItsSectorsTracksAndText)
{
    MakeAudioDisc(L"drives\\E", "AUDIO", "MODE1/2352");

    // Each copy reads the result of the one before, so a loss at any link shows in the later
    // files. The last one copies F to itself, which leaves its first disc under ejected and the
    // new one in the drive.
    ASSERT_OK(NewCopy(L"E", L"first.cue").Run());
    ASSERT_OK(NewCopy(L"first.cue", L"second.ixb").Run());
    ASSERT_OK(NewCopy(L"second.ixb", L"F").Run());
    ASSERT_OK(NewCopy(L"F", L"F").Run());

    for (const char* image : {"first.bin", "second.ixb", "drives/F/ejected/0001/disc.bin", "drives/F/disc.bin"})
        EXPECT_TRUE(AreSame("drives/E/disc.bin", image)) << image;
    // Times in a sheet are minutes, seconds and frames, with 75 frames to a second: 00:06:10 is 6
    // * 75 + 10 = 460 sectors.
    EXPECT_THAT(ReadBytes(L"drives\\F\\disc.cue"),
                testing::AllOf(HasSubstr("TITLE \"Album\""), HasSubstr("TRACK 02 MODE1/2352"), HasSubstr("00:06:10")));

    // The sheet goes with the image that it described, or data would be taken for raw sectors.
    ASSERT_OK(NewCopy(L"original.iso", L"second.ixb").Run());
    EXPECT_FALSE(Exists(L"second.cue"));
}

TEST_F(Routes, EachFurtherCopyAsksForItsDisc)
{
    const Copy copy = NewCopy(L"original.iso", L"F");
    ASSERT_OK(copy.burner->set_Copies(5));
    const EventSink burn(copy.burner);
    int asked = 0;
    const EventSink questions(Devices(), [&](const Event& event, long& answer) {
        // The count rises only for this question, because the tests before it stop the evaluation.
        // The first disc needs no question, two more are granted and the third request is refused,
        // which leaves three finished copies of the five.
        if (event.id == kOnFeedbackMsg && event.numbers[0] == MSG_ASK_NEXT_DISC && ++asked == 3)
            answer = KDNANSWER_NO;
    });

    EXPECT_EQ(copy.burner->Burn(VARIANT_TRUE), E_ABORT);

    // Each disc that matches prints one empty line, while a difference prints the words of cmp
    // instead. The search also finds the discs that were ejected.
    EXPECT_EQ(Host("cd drives/F; for disc in $(find . -name disc.iso); do cmp $disc ../../original.iso && echo; done"),
              "\n\n\n");
    // Three copies of five would be 60 percent of the job, so the percentage cannot be a share of
    // all five.
    EXPECT_EQ(std::ranges::max(burn.Numbers(kOnBurnProgress, 1)), 100);
}

TEST_F(Routes, AUsedDiscIsReplacedOnlyByARealCopyThatTheClientAgreesTo)
{
    MakeImage("drives/G/disc.iso", "earlier");
    long reply = KDNANSWER_NO;
    // The reply is captured by reference, so the test can change its mind between runs without a
    // new sink.
    const EventSink questions(Devices(), [&](const Event&, long& answer) { answer = reply; });
    const Copy copy = NewCopy(L"original.iso", L"G");
    const EventSink burn(copy.burner);
    const std::string before = Snapshot();

    EXPECT_EQ(copy.Run(), E_ABORT);
    reply = KDNANSWER_YES;
    ASSERT_OK(copy.burner->set_WriteTest(VARIANT_TRUE));
    EXPECT_OK(copy.Run());
    // Covers both runs so far: the refused one and the test recording, which asks about erasing
    // but must not erase.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_THAT(burn.Numbers(kOnFunction), testing::Contains(FUNC_RECORDING_TEST));
    // The refused run had already announced its 3 steps, and the test recording plans one more.
    EXPECT_THAT(burn.Numbers(kOnBurnTotalStep), ElementsAre(3, 4));

    ASSERT_OK(copy.burner->set_WriteTest(VARIANT_FALSE));
    EXPECT_OK(copy.Run());
    EXPECT_TRUE(AreSame("original.iso", "drives/G/disc.iso"));
    EXPECT_THAT(questions.Numbers(kOnFeedbackMsg), ElementsAre(MSG_ERASE_DISC, MSG_ERASE_DISC, MSG_ERASE_DISC));
}

TEST_F(Routes, TheCopyAfterAnAbortedOneReportsAndCanBeAbortedToo)
{
    WriteBytes(L"copy.iso", "earlier");
    const std::string before = Snapshot();
    const Copy copy = NewCopy(L"original.iso", L"copy.iso");
    long limit = 0;
    EventSink sink(copy.burner, [&](const Event& event, long& abort) {
        if (event.id == kOnBurnProgress && event.numbers[1] > limit)
            abort = VARIANT_TRUE;
    });

    // The second abort comes earlier in the same stage, where a stale filter would swallow it.
    for (const long percent : {50, 35})
    {
        limit = percent;
        // Without this the first percentage checked below would be that of the earlier run.
        sink.Clear();
        EXPECT_EQ(copy.Run(), E_ABORT);
        EXPECT_EQ(sink.Numbers(kOnBurnProgress, 1).at(0), 0);
        // The abort must take hold soon after the limit: below 65 in the first run and below 50 in
        // the second, before the point where the first was stopped.
        EXPECT_LT(sink.Numbers(kOnBurnProgress, 1).back(), percent + 15);
        EXPECT_EQ(Snapshot(), before);
    }
}
} // namespace
