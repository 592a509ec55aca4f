// How the engine's reports become the burn manager's events.
#include "data_test.h"

namespace
{
Event Stage(long id) { return {kOnFunction, {id}}; }
Event Percent(long percent) { return {kOnBurnProgress, {0, percent}}; }
Event Remaining(long seconds) { return {kOnRemainTime, {seconds}}; }

/// For the estimate of the last step, which comes from the clock.
MATCHER(IsEstimate, "") { return arg.id == kOnRemainTime; }

void ExpectWholeRise(const std::vector<long>& percents)
{
    ASSERT_THAT(percents, testing::SizeIs(testing::Gt(4)));
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::ranges::is_sorted(percents)) << testing::PrintToString(percents);
}
} // namespace

class Progress : public DataTest
{
protected:
    /// The events of a burn through an image, in five steps, in which the engine does nothing but report.
    std::vector<Event> EventsOf(const std::function<void(IKDRCallBackEx&)>& report)
    {
        AddDrive('E', "CD-RW");
        project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA, 'E');
        Require(Burner(project)->set_DirectBurn(VARIANT_FALSE));
        const Replace<kdrBurnProject> engine([&](KdrProject*, IKDRCallBackEx* callback, int, int, BOOL, int) {
            report(*callback);
            return S_OK;
        });
        const EventSink sink(Burner(project));
        Require(Burn(project));
        return sink.Events();
    }

    CComPtr<IBurnPrj> project;
};

TEST_F(Progress, AWholeBurnEventByEvent)
{
    const auto events = EventsOf([](IKDRCallBackEx& callback) {
        callback.Function(FUNC_CHECK_DISC);
        callback.Progress(0, 50, nullptr);
        callback.Function(FUNC_CREATE_UDFIMAGE);
        callback.Progress(0, 40, nullptr);
        callback.Function(FUNC_RECORDING);
        callback.Function(FUNC_FINALIZING);
        Sleep(400);
        callback.Progress(0, 25, nullptr);
        callback.Function(FUNC_DISC_OK);
    });
    ASSERT_THAT(events, ElementsAre(Remaining(20), Percent(0), Stage(FUNC_CHECK_DISC), Remaining(20), Percent(10),
                                    Stage(FUNC_CREATE_UDFIMAGE), Remaining(0), Percent(48), Remaining(0), Percent(60),
                                    Stage(FUNC_RECORDING), Percent(80), Stage(FUNC_FINALIZING), IsEstimate(),
                                    Percent(85), Percent(100)));
    EXPECT_GE(events[13].numbers[0], 1); // three times what the first quarter took
}

TEST_F(Progress, ReportsThatBringNothingNewAreDropped)
{
    const auto events = EventsOf([](IKDRCallBackEx& callback) {
        callback.Progress(0, 10, nullptr); // before any step
        callback.SetTotalStep(7);
        callback.Function(FUNC_ERASECDRW);
        for (const int detail : {50, 50, 49})
            callback.Progress(0, detail, nullptr);
        callback.Function(FUNC_DISC_ABORT);
        callback.Function(FUNC_CLOSE_TRACK); // no step
        callback.Progress(0, 90, nullptr);
    });
    EXPECT_THAT(events, ElementsAre(Event{kOnBurnTotalStep, {5}}, Stage(FUNC_ERASECDRW), Remaining(10), Percent(30),
                                    Stage(FUNC_CLOSE_TRACK)));
}

TEST_F(Progress, OnlyTheSecondInsertedDiscIsPlannedAnew)
{
    EventsOf([](IKDRCallBackEx& callback) {
        callback.Function(FUNC_CHECK_DISC);
        const Replace<kdrNeedEraseFormat> unformatted([](int, DWORD, BOOL*, BOOL* format) {
            *format = TRUE;
            return S_OK;
        });
        callback.Function(FUNC_INSERT_DISC);
        EXPECT_EQ(callback.GetTotalStep(), 5);
        callback.Function(FUNC_INSERT_DISC);
        EXPECT_EQ(callback.GetTotalStep(), 6);
    });
}

TEST_F(Progress, EveryRealBurnRisesFrom0To100ThroughItsPlannedStages)
{
    AddDrive('E', "DVD+RW");
    WriteBytes(L"tree\\a.bin", Noise(3 * kMiB));
    project = ProjectOf(L"tree", 'E');
    const auto burner = Burner(project);
    EventSink sink(burner);
    const auto expectBurn = [&](long steps, std::vector<long> stages) {
        sink.Clear();
        EXPECT_OK(Burn(project));
        stages.insert(stages.begin(), FUNC_BEGIN_TASK);
        EXPECT_EQ(sink.Numbers(kOnFunction), stages);
        EXPECT_THAT(sink.Numbers(kOnBurnTotalStep), ElementsAre(steps));
        ExpectWholeRise(sink.Numbers(kOnBurnProgress, 1));
    };

    expectBurn(5, {FUNC_CHECK_DISC, FUNC_FORMAT_MEDIA, FUNC_RECORDING, FUNC_FINALIZING});
    ASSERT_OK(burner->set_DirectBurn(VARIANT_FALSE));
    ASSERT_OK(burner->set_Verify(VARIANT_TRUE));
    expectBurn(
        6, {FUNC_CHECK_DISC, FUNC_ERASECDRW, FUNC_CREATE_UDFIMAGE, FUNC_RECORDING, FUNC_FINALIZING, FUNC_VERIFYING});
    ASSERT_OK(burner->set_WriteTest(VARIANT_TRUE));
    expectBurn(7, {FUNC_CHECK_DISC, FUNC_ERASECDRW, FUNC_CREATE_UDFIMAGE, FUNC_RECORDING_TEST});
    ASSERT_OK(burner->set_ImagePath(Text(L"out.iso")));
    expectBurn(2, {FUNC_CHECK_FILE, FUNC_WRITE_DISCIMAGE_FILE});
}
