// A drive that another process holds, and what is left when that process is killed.
#include "device/device_test.h"
#include "platform/handles.h"
#include "platform/module.h"

using namespace testing;
using OtherProcess = DeviceTest;

namespace
{
/// Runs drive_holder.exe up to its halt, and kills it in the end.
class Holder
{
public:
    explicit Holder(ORVAN_PROJECT_TYPE burn)
    {
        DeleteFileW(L"holding");
        std::wstring command = Format(L"\"%sdrive_holder.exe\" %d", ModuleFolder().c_str(), burn);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            ThrowLastError();
        CloseHandle(info.hThread);
        m_process = CHandle(info.hProcess);
        while (!Exists(L"holding"))
            if (WaitForSingleObject(m_process.Get(), 20) != WAIT_TIMEOUT)
                throw std::runtime_error("the holder has ended by itself");
    }

    ~Holder()
    {
        TerminateProcess(m_process.Get(), 1);
        WaitForSingleObject(m_process.Get(), INFINITE);
    }

private:
    CHandle m_process;
};
} // namespace

TEST_F(OtherProcess, AReservationExcludesUsAndDiesWithItsHolder)
{
    AddDrive('E', "CD-RW");
    const auto devices = Devices();
    {
        const Holder holder(ORVANPROJECT_TYPE_NULL);
        EXPECT_TRUE(Flags('E') & DSCINF_APPENDABLE);
        EXPECT_TRUE(IsBusy('E'));
        EXPECT_EQ(devices->LockBurnDrive('E', 1), Win32(ERROR_BUSY)); // here anything but 0 is true
        EXPECT_OK(devices->LockBurnDrive('E', VARIANT_FALSE));
        EXPECT_EQ(BurnerOfFile('E', L"ours.txt")->Burn(VARIANT_FALSE), Win32(ERROR_BUSY));
        EXPECT_EQ(devices->EraseDisc('E', QUICK_ERASE, VARIANT_FALSE), Win32(ERROR_BUSY));
        EXPECT_EQ(devices->AutoEject('E'), Win32(ERROR_BUSY));
    }
    EXPECT_FALSE(IsBusy('E'));
    EXPECT_OK(devices->LockBurnDrive('E', VARIANT_TRUE));
    EXPECT_OK(devices->AutoEject('E'));
}

TEST_F(OtherProcess, AKilledBurnOrAppendLeavesTheEarlierDisc)
{
    AddDrive('E', "CD-RW");
    BurnFile('E');
    const std::string files = Host("cksum drives/E/*");
    const std::vector<DWORD> space = Space('E');

    for (const ORVAN_PROJECT_TYPE type : {ORVANPROJECT_TYPE_CREATE_DATA, ORVANPROJECT_TYPE_APPEND_DATA})
    {
        SCOPED_TRACE(type);
        {
            const Holder holder(type);
            EXPECT_EQ(Space('E'), space);
            EXPECT_NE(Host("cksum drives/E/*"), files) << "our query threw the running job's work away";
        }
        EXPECT_EQ(Host("isoinfo -J -f -i drives/E/disc.iso"), "/first.txt\n");
        EXPECT_EQ(Space('E'), space);
        EXPECT_EQ(Host("cksum drives/E/*"), files);
    }

    ASSERT_OK(BurnerOfFile('E', L"second.txt", 100, ORVANPROJECT_TYPE_APPEND_DATA)->Burn(VARIANT_FALSE));
    EXPECT_EQ(Host("isoinfo -J -f -i drives/E/disc.iso"), "/first.txt\n/second.txt\n");
}

TEST_F(OtherProcess, AChangeThatWasCutShortAfterItCountedIsCompleted)
{
    AddDrive('E', "CD-RW");
    BurnFile('E');
    Host("cp -r drives/E before");
    ASSERT_OK(BurnerOfFile('E', L"second.txt", 100, ORVANPROJECT_TYPE_APPEND_DATA)->Burn(VARIANT_FALSE));
    Host("cp -r drives/E after");
    const std::string files = Host("cksum drives/E/*");

    for (const std::string leftOver :
         {"cp $A/disc.iso disc.iso.new", "rm disc.iso; cp $A/disc.iso disc.iso.new", "cp $A/disc.iso disc.iso",
          "tail -c +$(($(wc -c < disc.iso) + 1)) $A/disc.iso >> disc.iso; head -c 526336 $A/disc.iso > disc.head.new"})
    {
        SCOPED_TRACE(leftOver);
        Host("A=$PWD/after; cp before/* drives/E; cd drives/E; cp $A/disc.state disc.state.new; " + leftOver);
        EXPECT_TRUE(Flags('E') & DSCINF_APPENDABLE);
        EXPECT_EQ(Host("cksum drives/E/*"), files);
    }
}
