// Jobs that are killed, or find the hard disk full, at each of their writes in turn.
#include "data_test.h"
#include "dying_client.h"

#include "platform/module.h"

class Interrupted : public DataTest, public testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        AddDrive('E', "CD-RW");
        WriteBytes(L"old\\old.txt", "old");
        WriteBytes(L"new\\new.bin", Noise(kMiB));
    }

    /// Runs the job again and again, each time one write further, until it gets through.
    static void AtEveryWrite(IUnknown* project, const std::wstring& job, const std::function<void()>& afterFailure)
    {
        Require(CComPtr(project).As<IOrvanePrj>()->Save(Text(L"job.prj")));
        for (int writes = 0; !HasFailure(); ++writes)
        {
            SCOPED_TRACE(writes);
            const HRESULT result = RunProgram(Format(L"\"%sdying_client.exe\" %d %S job.prj %s", ModuleFolder().c_str(),
                                                     writes, GetParam().c_str(), job.c_str()));
            if (result == S_OK && writes > 0)
                return;
            EXPECT_EQ(result, GetParam() == "die" ? HRESULT(kDied) : HRESULT_FROM_WIN32(ERROR_DISK_FULL));
            afterFailure();
        }
    }

    /// Past its point of no return a job is finished by the next user of the drive. The earlier disc is then put back.
    static void BurnDiscAtEveryWrite(IUnknown* project, const std::string& finished)
    {
        Host("cp -a drives/E before");
        int untouched = 0;
        AtEveryWrite(project, L"", [&] {
            EXPECT_TRUE(IsDriveFree('E'));
            const bool isOld = Names(Root(NewProject(ORVANPROJECT_TYPE_EDIT_DATA, 'E'))).at(0) == L"old.txt";
            EXPECT_EQ(Difference(isOld ? "old" : finished, kDisc), "");
            untouched += isOld;
            if (!isOld)
                Host("rm -r drives/E; cp -a before drives/E");
        });
        EXPECT_GE(untouched, 2);
        EXPECT_EQ(Difference(finished, kDisc), "");
    }
};

TEST_P(Interrupted, AnImageStaysAsItWas)
{
    WriteBytes(L"out.iso", "earlier");
    AtEveryWrite(ProjectOf(L"new"), L"burn out.iso", [] { EXPECT_EQ(ReadBytes(L"out.iso"), "earlier"); });
    EXPECT_EQ(Difference("new", "out.iso"), "");
}

TEST_P(Interrupted, AProjectFileStaysAsItWas)
{
    WriteBytes(L"saved.prj", "earlier");
    AtEveryWrite(ProjectOf(L"new"), L"save saved.prj", [] { EXPECT_EQ(ReadBytes(L"saved.prj"), "earlier"); });
    EXPECT_EQ(ReadBytes(L"saved.prj"), ReadBytes(L"job.prj"));
}

TEST_P(Interrupted, ARewrittenDiscIsTheOldOneOrTheNew)
{
    ASSERT_OK(Burn(ProjectOf(L"old", 'E')));
    BurnDiscAtEveryWrite(ProjectOf(L"new", 'E'), "new");
}

TEST_P(Interrupted, AnAppendedDiscIsTheOldOneOrTheNew)
{
    ASSERT_OK(Burn(ProjectOf(L"old", 'E')));
    Host("mkdir both; cp old/* new/* both");
    BurnDiscAtEveryWrite(ProjectOf(L"new", 'E', ORVANPROJECT_TYPE_APPEND_DATA), "both");
}

INSTANTIATE_TEST_SUITE_P(Jobs, Interrupted, testing::Values("die", "fill"),
                         [](const auto& test) { return test.param; });
