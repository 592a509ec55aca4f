// The copy project itself: its source, the job that it hands to the engine, and how it passes reports on.
#include "copy/copy_test.h"
#include "engines/kdrBurn.h"
#include "support/debug_output.h"
#include "support/import_hook.h"

namespace
{
using CopyProject = CopyTest;

// A newly set source replaces the one before, whatever its kind, while a refused one leaves it in
// place: after 'Q', for which no drive was added, the folder is still set.
TEST_F(CopyProject, TheLastSourceWins)
{
    AddDrive('E', "DVD-R");
    const auto [project, burner] = NewCopy(L"folder\\", L"copy.iso");
    EXPECT_EQ(project->set_SourceDrive('Q'), E_FAIL);
    EXPECT_EQ(Get(project, &ICopyDiscPrj::get_SourceImage), L"folder\\");
    // Starts at 1, so the zero checked below must have been written by the failing getter.
    ULONGLONG size = 1;
    CComPtr<IBurnPrj> base;
    ASSERT_OK(project->QueryInterface(IID_PPV_ARGS(base.Put())));
    EXPECT_EQ(base->get_EstimateRequireSize(&size), E_FAIL);
    EXPECT_EQ(size, 0u);

    // A sparse file of 2,295,104 sectors of 2,048 bytes. That is more than 32 bits can hold, so an
    // estimate cut to a DWORD on its way would come back wrong.
    Host("truncate -s 4700372992 drives/E/disc.iso");
    ASSERT_OK(project->set_SourceDrive('E'));
    EXPECT_EQ(Get(project, &ICopyDiscPrj::get_SourceFolder), L"");
    EXPECT_EQ(Get(project, &IBurnPrj::get_EstimateRequireSize), 4'700'372'992u);

    // Turned off first, so that reading VARIANT_TRUE afterwards proves that choosing an image as
    // the source turned it on.
    ASSERT_OK(burner->set_DirectBurn(VARIANT_FALSE));
    ASSERT_OK(project->set_SourceImage(Text(L"disc.iso")));
    EXPECT_EQ(Get(project, &ICopyDiscPrj::get_SourceDrive), 0);
    EXPECT_EQ(Get(burner, &IBurnMgr::get_DirectBurn), VARIANT_TRUE);

    // Longer than MAX_PATH, which is 260. The folder was already empty, so the check that follows
    // shows that no shortened path was stored.
    EXPECT_EQ(project->set_SourceFolder(Text(std::wstring(300, L'x'))), E_FAIL);
    EXPECT_EQ(Get(project, &ICopyDiscPrj::get_SourceFolder), L"");
}

TEST_F(CopyProject, OnlyVariantTrueGivesTheCopyAThreadOfItsOwn)
{
    const Copy copy = NewCopy(L"a.iso", L"b.iso");
    ASSERT_OK(copy.project->set_ReadSpeed(7));
    // One counts as true in C++ but is not VARIANT_TRUE, which is -1, and the job must then say
    // false.
    ASSERT_OK(copy.project->set_MinusVR2Video(1));
    ASSERT_OK(copy.burner->set_WriteSpeed(8));
    ASSERT_OK(copy.burner->set_UnderRun(VARIANT_TRUE));
    CopyJob job{};
    DWORD thread = 0;
    const Replace<kddCopyDisc> engine([&](CopyJob* given) {
        job = *given;
        thread = GetCurrentThreadId();
        return E_UNEXPECTED;
    });
    DebugOutput debugger;

    for (const VARIANT_BOOL createThread : {VARIANT_BOOL{1}, VARIANT_TRUE})
    {
        // The engine's result must come back from both kinds of call, so Burn has to wait for a
        // thread that it starts. Only then can the next line read the thread's number.
        EXPECT_EQ(copy.burner->Burn(createThread), E_UNEXPECTED);
        EXPECT_EQ(thread != GetCurrentThreadId(), createThread == VARIANT_TRUE);
        EXPECT_THAT(debugger.Take(),
                    testing::AllOf(HasSubstr("Before kDiscDup.kddCopyDisc"), HasSubstr("After kDiscDup.kddCopyDisc")));
    }
    EXPECT_EQ(std::tuple(job.size, job.readSpeed, job.writeSpeed, job.underRun, job.minusVrToVideo),
              std::tuple(1276u, 7, 8, true, false));
    EXPECT_TRUE(job.fixed291 && job.fixed566 && job.fixed908 && job.fixed909);
    EXPECT_EQ(ToWide(job.workingFolder), Get(copy.burner, &IBurnMgr::get_WorkingFolder));
}

TEST_F(CopyProject, AWorkingFolderThatDoesNotFitTheJobIsRefused)
{
    MakeImage("a.iso");
    const Copy copy = NewCopy(L"a.iso", L"b.iso");
    const std::string folder(MAX_PATH, 'w');
    const Replace<kdrGetWorkingFolder> tooLong(folder.c_str());

    EXPECT_EQ(copy.Run(), E_FAIL);
    EXPECT_FALSE(Exists(L"b.iso"));
}

TEST_F(CopyProject, ACopyWhoseThreadCannotStartFailsAndUnlocksTheDoorsOfItsPlan)
{
    AddDrive('E', "CD-R");
    AddDrive('F', "CD-R");
    MakeImage("drives/E/disc.iso");
    const Copy copy = NewCopy(L"E", L"F");
    {
        // Zero is how _beginthreadex reports failure. The hook ends with this block, so the
        // ejections below run with the real function again.
        const ImportHook noThreads(
            Module(), L"msvcrt", "_beginthreadex", +[] { return uintptr_t(0); });
        EXPECT_EQ(copy.burner->Burn(VARIANT_TRUE), E_FAIL);
    }

    EXPECT_FALSE(Exists(L"drives\\F\\disc.iso"));
    for (const char drive : {'E', 'F'})
        EXPECT_OK(Devices()->Eject(drive, VARIANT_TRUE)) << "the door of " << drive;
}

TEST_F(CopyProject, OnlyNewStagesAndRisingPercentagesPass)
{
    const Copy copy = NewCopy(L"a.iso", L"b.iso");
    const EventSink sink(copy.burner);
    std::vector<int> passed;
    const Replace<kddCopyDisc> engine([&](CopyJob* job) {
        IKCDRProgress1& agent = *job->progress;
        EXPECT_EQ(agent.SetFunction(FUNC_CONVERT), 0);
        EXPECT_EQ(agent.SetFunction(FUNC_CONVERT), 1);
        // 10 and 20 pass, the second 20 and the 15 do not rise, 30 passes and the 0 after it is
        // dropped. Once 100 has passed a new count may begin, so the next 0 and the 5 pass.
        for (const int percent : {10, 20, 20, 15, 30, 0, 100, 0, 5})
        {
            if (agent.Progress(percent, nullptr) == 0)
                passed.push_back(percent);
        }
        agent.OnMessage(kCopyMessageInsertDisc + 1, 0, 0, 0);
        return S_OK;
    });

    // The second run names the same stage again and must get 0 for it, so what the filter
    // remembers may not outlive a run.
    for (int run = 0; run < 2; ++run)
        ASSERT_OK(copy.Run());

    EXPECT_THAT(passed, ElementsAre(10, 20, 30, 100, 0, 5, 10, 20, 30, 100, 0, 5));
    EXPECT_THAT(sink.Numbers(kOnFunction), ElementsAre(FUNC_CONVERT, FUNC_CONVERT));
}

TEST_F(CopyProject, ASinkCanNeitherDeleteNorRedirectARunningCopy)
{
    MakeImage("a.iso");
    const Copy copy = NewCopy(L"a.iso", L"b.iso");
    CComPtr<IBurnPrj> project;
    ASSERT_OK(copy.project->QueryInterface(IID_PPV_ARGS(project.Put())));
    const EventSink sink(copy.burner, [&](const Event& event, long&) {
        if (event != Event{kOnFunction, {FUNC_CHECK_DISC}})
            return;
        // A raw copy, because DeleteProject takes the address of a pointer and the smart pointer
        // must keep its own value.
        IBurnPrj* doomed = project;
        EXPECT_EQ(Sdk()->DeleteProject(&doomed), E_FAIL);
        EXPECT_EQ(copy.Run(), E_FAIL);
        copy.burner->set_ImagePath(Text(L"c.iso"));
    });

    ASSERT_OK(copy.Run());
    EXPECT_TRUE(AreSame("a.iso", "b.iso"));
}
} // namespace
