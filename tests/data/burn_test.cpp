// The burn options, and burns that fail.
#include "data_test.h"

#include "platform/handles.h"

class Burning : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        AddDrive('E', "CD-RW");
        WriteBytes(L"old\\old.txt", "old");
        WriteBytes(L"tree\\a.bin", Noise(3 * kMiB));
        WriteBytes(L"tree\\empty", "");
        WriteBytes(L"tree\\z.txt", "last");
    }

    /// Puts the folder "old" on the disc and answers a project that would replace it.
    static CComPtr<IBurnPrj> OverOldDisc()
    {
        Require(Burn(ProjectOf(L"old", 'E')));
        return ProjectOf(L"tree", 'E');
    }

    static void ExpectOldDisc()
    {
        EXPECT_EQ(Difference("old", kDisc), "");
        EXPECT_TRUE(IsDriveFree('E'));
    }
};

TEST_F(Burning, ARewritableDiscIsErasedOnlyWhenTheClientAgrees)
{
    long answer = KDNANSWER_NO;
    const EventSink questions(Devices(), Answering(answer));
    const auto project = OverOldDisc();
    EXPECT_EQ(Burn(project), E_ABORT);
    ExpectOldDisc();

    answer = KDNANSWER_YES;
    EXPECT_OK(Burn(project));
    EXPECT_EQ(Difference("tree", kDisc), "");
    EXPECT_THAT(questions.Numbers(kOnFeedbackMsg), ElementsAre(MSG_ERASE_DISC, MSG_ERASE_DISC));
}

TEST_F(Burning, ADriveThatCannotTakeTheBurnSaysWhy)
{
    AddDrive('F', "CD-R");
    ASSERT_OK(Burn(ProjectOf(L"old", 'F')));
    EXPECT_EQ(Burn(ProjectOf(L"tree", 'F')), HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT));
    EXPECT_EQ(Difference("old", "drives/F/disc.iso"), "");
    EXPECT_TRUE(IsDriveFree('F'));

    ASSERT_OK(Devices()->Eject('E', VARIANT_TRUE));
    EXPECT_EQ(Burn(ProjectOf(L"tree", 'E')), HRESULT_FROM_WIN32(ERROR_NOT_READY));
    EXPECT_EQ(Burn(ProjectOf(L"tree", 'Q')), HRESULT_FROM_WIN32(ERROR_INVALID_DRIVE));
}

TEST_F(Burning, EachCopyGetsADiscOfItsOwn)
{
    const auto project = ProjectOf(L"tree", 'E');
    ASSERT_OK(Burner(project)->set_Copies(3));
    ASSERT_OK(Burn(project));
    EXPECT_EQ(Difference("tree", kDisc), "");
    EXPECT_EQ(Host("cd drives/E; for disc in ejected/*; do cmp disc.iso $disc/disc.iso && echo $disc; done"),
              "ejected/0001\nejected/0002\n");
}

TEST_F(Burning, ATestWriteLeavesTheDiscAsItWas)
{
    const auto project = OverOldDisc();
    ASSERT_OK(Burner(project)->set_WriteTest(VARIANT_TRUE));
    ASSERT_OK(Burner(project)->set_Copies(2));
    EXPECT_OK(Burn(project));
    ExpectOldDisc();
}

TEST_F(Burning, VerifyNoticesADiscThatDiffersFromTheSources)
{
    const auto project = OverOldDisc();
    ASSERT_OK(Burner(project)->set_Verify(VARIANT_TRUE));
    const EventSink sink(Burner(project),
                         DuringStage(FUNC_FINALIZING, [](long&) { WriteBytes(L"tree\\z.txt", "lost"); }));
    EXPECT_EQ(Burn(project), HRESULT_FROM_WIN32(ERROR_CRC));
    ExpectOldDisc();
}

TEST_F(Burning, CheckSourceFailsBeforeAnythingIsWritten)
{
    const auto project = OverOldDisc();
    ASSERT_OK(Burner(project)->set_CheckSource(VARIANT_TRUE));
    Host("rm tree/z.txt");
    const EventSink sink(Burner(project));
    EXPECT_EQ(Burn(project), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_THAT(sink.Numbers(kOnFunction), ElementsAre(FUNC_BEGIN_TASK, FUNC_CHECK_DISC));
}

TEST_F(Burning, ThroughAnImageTheSourcesAreNoLongerNeeded)
{
    const auto project = ProjectOf(L"tree", 'E');
    ASSERT_OK(Burner(project)->set_DirectBurn(VARIANT_FALSE));
    const EventSink sink(Burner(project),
                         DuringStage(FUNC_RECORDING, [](long&) { EXPECT_NE(Host("ls temp; mv tree moved"), ""); }));
    EXPECT_OK(Burn(project));
    EXPECT_EQ(Difference("moved", kDisc), "");
    EXPECT_EQ(Host("ls temp"), "");
}

TEST_F(Burning, AFailureHalfWayLeavesTheEarlierImageAndDisc)
{
    const struct
    {
        const char* change; // none stands for an abort
        HRESULT result;
    } cases[] = {{"rm tree/z.txt", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
                 {"echo >>tree/z.txt", HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
                 {"truncate -s 3 tree/z.txt", HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
                 {nullptr, E_ABORT}};
    const auto onDisc = OverOldDisc(), inImage = ProjectOf(L"tree");
    WriteBytes(L"images\\out.iso", "earlier");
    ASSERT_OK(Burner(inImage)->set_ImagePath(Text(L"images\\out.iso")));
    const std::string files = Host("find drives images -type f -exec md5sum {} +");

    for (const auto& failure : cases)
        for (const auto& [project, stage] : {std::pair{onDisc, FUNC_RECORDING}, {inImage, FUNC_WRITE_DISCIMAGE_FILE}})
        {
            SCOPED_TRACE(Format("%s in stage %d", failure.change, stage));
            WriteBytes(L"tree\\z.txt", "last");
            const EventSink sink(Burner(project), DuringStage(stage, [&](long& abort) {
                                     failure.change ? void(Host(failure.change)) : Abort(abort);
                                 }));
            EXPECT_EQ(Burn(project), failure.result);
            EXPECT_EQ(Host("find drives images -type f -exec md5sum {} +"), files);
        }
    ExpectOldDisc();

    Host("echo no longer >tree/empty");
    EXPECT_EQ(Burn(inImage), HRESULT_FROM_WIN32(ERROR_FILE_INVALID));
}

TEST_F(Burning, OnItsOwnThreadTheBurnIsWaitedForWithMessagesDispatched)
{
    const auto project = OverOldDisc();
    const CWindowHandle window(CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    const EventSink sink(Burner(project), DuringStage(FUNC_RECORDING, [&](long& abort) {
                             EXPECT_TRUE(SendMessageTimeoutW(window.Get(), WM_NULL, 0, 0, 0, 30'000, nullptr));
                             Abort(abort);
                         }));
    EXPECT_EQ(Burner(project)->Burn(VARIANT_TRUE), E_ABORT);
    EXPECT_NE(sink.Events().at(0).thread, GetCurrentThreadId());
    ExpectOldDisc();
}

TEST_F(Burning, NothingThatASinkDoesHarmsTheRunningJob)
{
    const auto project = ProjectOf(L"tree", 'E');
    const auto burner = Burner(project);
    const EventSink sink(burner, DuringStage(FUNC_RECORDING, [&](long&) {
                             EXPECT_EQ(burner->Burn(VARIANT_FALSE), E_FAIL);
                             EXPECT_EQ(Sdk()->DeleteProject(CComPtr(project).Address()), E_FAIL);
                             EXPECT_EQ(project.As<IOrvanePrj>()->Secured(), E_FAIL);
                             EXPECT_HRESULT_FAILED(Burn(ProjectOf(L"old", 'E')));
                             EXPECT_FALSE(IsDriveFree('E'));
                             EXPECT_HRESULT_FAILED(Devices()->AutoEject('E'));
                             Root(project)->RemoveAll();
                             burner->set_WriteTest(VARIANT_TRUE);
                             burner->set_ImagePath(Text(L"out.iso"));
                         }));
    EXPECT_OK(Burn(project));
    EXPECT_EQ(Difference("tree", kDisc), "");
    EXPECT_TRUE(IsDriveFree('E'));
}
