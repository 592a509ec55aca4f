// Spreading a project over several discs.
#include "data_test.h"

#include "engines/KDDEVMGR.h"

class Spanning : public DataTest
{
protected:
    static constexpr char kAllDiscs[] = "$(ls drives/E/ejected/*/disc.iso drives/E/disc.iso)";

    void SetUp() override
    {
        DataTest::SetUp();
        AddDrive('E', "CD-R", 1500); // about 1,200 for files
    }

    static void WriteFiles(const std::wstring& folder, std::initializer_list<size_t> blocks)
    {
        unsigned number = 0;
        for (const size_t count : blocks)
        {
            ++number;
            WriteBytes(Format(L"%s\\%u.bin", folder.c_str(), number), Noise(count * kBlock, number));
        }
    }

    /// Three discs in this order, two when they are filled with care.
    static CComPtr<IOrvanePrj> Project()
    {
        WriteFiles(L"tree\\folder", {700, 700, 400, 400});
        Host("mkdir tree/empty; touch tree/nothing");
        return ProjectOf(L"tree", 'E').As<IOrvanePrj>();
    }

    static std::string DiscCount() { return Host(std::string("wc -w <<<") + kAllDiscs); }
};

TEST_F(Spanning, ThreeDiscsAskTwiceAndHoldEveryFileOnce)
{
    const auto project = Project();
    struct
    {
        VARIANT_BOOL need = 0, neighbour = 0x5555;
    } variables;
    EXPECT_OK(project->get_NeedSpanDisc(&variables.need));
    EXPECT_TRUE(variables.need);
    EXPECT_EQ(variables.neighbour, 0x5555);
    EXPECT_EQ(Get(project, &IOrvanePrj::get_NeedDiscs), 3);

    // Counting anew must not disturb the discs that are being burned.
    const EventSink questions(Devices(), [&](const Event& event, long&) {
        if (event.id != kOnFeedbackMsg)
            return;
        EXPECT_EQ(Get(project, &IOrvanePrj::get_NeedDiscs), 3);
    });
    const EventSink events(Burner(project));
    ASSERT_OK(Burn(project));
    EXPECT_THAT(questions.Numbers(kOnFeedbackMsg), ElementsAre(MSG_ASK_NEXT_DISC, MSG_ASK_NEXT_DISC));
    EXPECT_THAT(events.Numbers(kOnFunction), testing::Contains(FUNC_NEXT_DISC).Times(2));
    EXPECT_THAT(events.Numbers(kOnBurnProgress, 1), testing::Each(testing::Le(100)));
    EXPECT_EQ(DiscCount(), "3\n");
    EXPECT_EQ(Difference("tree", kAllDiscs), "");
}

TEST_F(Spanning, ARefusalStopsAfterTheDiscThatIsDone)
{
    const long answer = KDNANSWER_NO;
    const EventSink questions(Devices(), Answering(answer));
    EXPECT_EQ(Burn(Project()), E_ABORT);
    EXPECT_THAT(questions.Numbers(kOnFeedbackMsg), ElementsAre(MSG_ASK_NEXT_DISC));
    EXPECT_EQ(Host("find drives -name disc.iso -print -exec isoinfo -J -f -i {} ';'"),
              "drives/E/ejected/0001/disc.iso\n/empty\n/folder\n/folder/1.bin\n");
    EXPECT_TRUE(IsDriveFree('E'));
}

TEST_F(Spanning, ADiscThatCouldNotBeEjectedIsNotOverwritten)
{
    AddDrive('F', "CD-RW", 1500);
    const auto project = Project();
    ASSERT_OK(Burner(project)->set_BurnDrive('F'));
    const Replace<kdsAutoEject> stuck(E_FAIL);
    EXPECT_EQ(Burn(project), HRESULT_FROM_WIN32(ERROR_WRONG_DISK));
    EXPECT_THAT(Host("isoinfo -J -f -i drives/F/disc.iso"), HasSubstr("/folder/1.bin"));
}

TEST_F(Spanning, TheOptimizingMethodNeedsFewerDiscs)
{
    const auto project = Project();
    ASSERT_OK(project->set_SpanMethod(OPTIMIZE_METHOD));
    ASSERT_OK(Burn(project));
    EXPECT_EQ(DiscCount(), "2\n");
    EXPECT_EQ(Difference("tree", kAllDiscs), "");
}

TEST_F(Spanning, TheDirectoriesOfManySmallFilesCountToo)
{
    Host("mkdir tree; for n in {1..900}; do echo $n >tree/$n; done");
    const auto project = ProjectOf(L"tree", 'E').As<IOrvanePrj>();
    ASSERT_OK(project->set_FileSystem(FISYS_JOLIET | FISYS_UDF_102));
    ASSERT_OK(project->set_SpanMethod(OPTIMIZE_METHOD));
    ASSERT_OK(Burn(project));
    EXPECT_EQ(DiscCount(), "2\n");
    EXPECT_EQ(Difference("tree", kAllDiscs), "");
}

TEST_F(Spanning, AnAppendFillsTheUsedDiscFirst)
{
    WriteFiles(L"tree\\old", {300});
    ASSERT_OK(Burn(ProjectOf(L"tree", 'E')));
    WriteFiles(L"new\\new", {300, 700});
    ASSERT_OK(Burn(ProjectOf(L"new", 'E', ORVANPROJECT_TYPE_APPEND_DATA)));
    EXPECT_EQ(Host("isoinfo -J -f -i drives/E/disc.iso; mv new/new tree"), "/new\n/new/2.bin\n");
    EXPECT_EQ(Difference("tree", kAllDiscs), "");
}

TEST_F(Spanning, AFileLargerThanADiscFitsOnlyAnImage)
{
    WriteFiles(L"tree", {1, 1400});
    const auto project = ProjectOf(L"tree", 'E').As<IOrvanePrj>();
    int discs = 0;
    EXPECT_EQ(project->get_NeedDiscs(&discs), S_FALSE);
    EXPECT_EQ(discs, -1);
    EXPECT_EQ(Burn(project), kCannotSpan);
    EXPECT_FALSE(Exists(kDiscPath));
    EXPECT_TRUE(IsDriveFree('E'));

    EXPECT_OK(BurnImage(project, L"out.iso"));
    EXPECT_EQ(Get(project, &IOrvanePrj::get_NeedDiscs), 1);
    EXPECT_EQ(Difference("tree", "out.iso"), "");
}
