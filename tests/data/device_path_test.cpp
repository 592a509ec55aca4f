// Paths that lead to a device, a pipe or a console. Such a source fails the burn at once, and nothing is read from it;
// a project file comes from anyone, so it may name one. Nor is an image written to one.
#include "data_test.h"
#include "platform/handles.h"
#include "support/watchdog.h"

namespace
{
constexpr HRESULT kNotOnDisk = HRESULT_FROM_WIN32(ERROR_OPEN_FAILED);
const std::wstring kPipe = Format(LR"(\\.\pipe\OrvaneSource.%u)", GetCurrentProcessId());
constexpr wchar_t kSource[] = L"src\\file.bin";

/// Points the one source of a project file elsewhere, as anyone can: the checksum notices damage, not a forger.
void PointSourceAt(const std::wstring& file, const std::wstring& from, const std::wstring& to)
{
    constexpr size_t kHeader = 24, kChecksum = 16;
    const auto field = [](const std::wstring& text) {
        const uint32_t size = text.size() * sizeof(wchar_t);
        return std::string(reinterpret_cast<const char*>(&size), sizeof size) +
               std::string(reinterpret_cast<const char*>(text.data()), size);
    };
    std::string whole = ReadBytes(file);
    const size_t at = whole.find(field(from));
    ASSERT_NE(at, whole.npos);
    whole.replace(at, field(from).size(), field(to));
    uint64_t hash = 0xCBF29CE484222325; // FNV-1a
    for (const unsigned char byte : std::string_view(whole).substr(kHeader))
        hash = (hash ^ byte) * 0x100000001B3;
    whole.replace(kChecksum, sizeof hash, reinterpret_cast<const char*>(&hash), sizeof hash);
    WriteBytes(file, whole);
}

/// A named pipe and a pipe on a disk, which nobody must open: a client of the named one would show as
/// ERROR_PIPE_CONNECTED.
class DevicePaths : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Host("mkfifo fifo");
        m_pipe = CHandle(CreateNamedPipeW(kPipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_NOWAIT, 1, 0, 0, 0, nullptr));
        ASSERT_TRUE(m_pipe);
        ExpectNoClient();
    }

    void TearDown() override
    {
        EXPECT_EQ(Host("find -name '*.iso' -o -name '~*.tmp'"), "") << "no image, whole or in part";
        EXPECT_EQ(Host("test -p fifo && echo pipe"), "pipe\n");
        ExpectNoClient();
    }

    void ExpectNoClient()
    {
        EXPECT_FALSE(ConnectNamedPipe(m_pipe.Get(), nullptr));
        EXPECT_EQ(GetLastError(), ERROR_PIPE_LISTENING);
    }

    /// A project of one file of a size, added through the API.
    static CComPtr<IBurnPrj> ProjectOfSource(uint64_t size)
    {
        Host(Format("mkdir -p src && truncate -s %llu src/file.bin", size));
        const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
        Get(Root(project), &IMediaDataFolder::CreateFile, Text(FullPath(kSource)));
        return project;
    }

private:
    CHandle m_pipe;
};

struct Device
{
    const char* name;
    std::wstring path; // with a dot first, in the test's folder
    uint64_t size = 6; // as the project file records it
    HRESULT result = kNotOnDisk;

    std::wstring Path() const { return path[0] == L'.' ? FullPath(path.substr(2)) : path; }
};

class DeviceSource : public DevicePaths, public testing::WithParamInterface<Device>
{
};

TEST_P(DeviceSource, InAProjectFileLoadsAndFailsTheBurn)
{
    Require(ProjectOfSource(GetParam().size).As<IOrvanePrj>()->Save(Text(L"saved.prj")));
    PointSourceAt(L"saved.prj", FullPath(kSource), GetParam().Path());

    const auto loaded = NewProject(ORVANPROJECT_TYPE_NULL).As<IOrvanePrj>();
    ASSERT_OK(loaded->Load(Text(L"saved.prj")));
    EXPECT_EQ(Get(Child(Root(loaded), L"file.bin"), &IMediaData::get_FileName), GetParam().Path());
    for (const VARIANT_BOOL check : {VARIANT_FALSE, VARIANT_TRUE})
    {
        SCOPED_TRACE(check);
        Require(Burner(loaded)->set_CheckSource(check));
        EXPECT_EQ(Returning([&] { return BurnImage(loaded, L"out.iso"); }), GetParam().result);
    }
}

// Windows takes a device's name for the device, also in a folder and with an extension.
INSTANTIATE_TEST_SUITE_P(
    Sources, DeviceSource,
    testing::Values(Device{"Com1", L"COM1"}, Device{"Nul", L"NUL"}, Device{"Con", L"CON"},
                    Device{"AuxWithExtension", L".\\src\\aux.txt"}, Device{"Pipe", kPipe},
                    Device{"PipeOnADisk", L".\\fifo"}, Device{"Zero", LR"(Z:\dev\zero)", 4ull << 30},
                    Device{"Missing", L".\\gone.bin", 6, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)}),
    [](const auto& info) { return info.param.name; });

TEST_F(DevicePaths, ASourceReplacedByADeviceFailsTheBurnInEveryMode)
{
    const auto model = Model();
    const EventSink failures(model);
    const auto project = ProjectOfSource(6);
    ASSERT_OK(Burner(project)->set_ImagePath(Text(L"out.iso")));
    for (const ExecuteModelType mode : {EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync})
        for (const char* replace : {"ln -sf /dev/zero src/file.bin", "ln -sf ../fifo src/file.bin"})
            for (const VARIANT_BOOL ownThread : {VARIANT_FALSE, VARIANT_TRUE})
            {
                SCOPED_TRACE(Format("%s in mode %d, own thread %d", replace, mode, ownThread));
                ASSERT_OK(model->put_Mode(mode));
                Host(replace);
                const HRESULT result = Returning([&] { return Burner(project)->Burn(ownThread); });
                EXPECT_EQ(result, mode == EMT_Thread_ASync ? S_OK : kNotOnDisk);
            }
    EXPECT_EQ(Get(Burner(project), &IBurnMgr::get_Copies), 1); // waits for the worker
    EXPECT_EQ(failures.Events(), std::vector(4, Event{kOnException, {IBurnMgr_Burn, kNotOnDisk}}));
}

TEST_F(DevicePaths, AnImageIsNeverWrittenToADevice)
{
    const auto project = ProjectOfSource(6);
    for (const wchar_t* image : {L"NUL", L"COM1", L"CON", L"AUX.iso", kPipe.c_str(), L"fifo"})
    {
        SCOPED_TRACE(ToAnsi(image));
        EXPECT_EQ(Returning([&] { return BurnImage(project, image); }), kNotOnDisk);
    }
    EXPECT_EQ(BurnImage(project, L"drives\\AUX\\out.iso"), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
}
} // namespace
