// A drive whose folder is not there yet: engines.ini has it made when it is first needed.
#include "device/device_test.h"

#include <functional>

namespace
{
struct Case
{
    const char* name;
    std::function<HRESULT(int letter)> operation;
    HRESULT result = S_OK;
};

/// E's folder is missing and F's is empty, both with a blank CD-RW: every operation must find the two alike.
class MissingFolder : public DeviceTest, public testing::WithParamInterface<Case>
{
public:
    static std::vector<Case> Cases()
    {
        const auto copy = [](std::function<void(ICopyDiscPrj&, IBurnMgr&)> route) {
            const auto project = NewProject(ORVANPROJECT_TYPE_DISC_COPY);
            route(*project.As<ICopyDiscPrj>(), *Burner(project));
            return Burn(project);
        };
        return {
            {"Erase", [](int letter) { return Devices()->EraseDisc(letter, QUICK_ERASE, VARIANT_FALSE); }},
            {"Format",
             [](int letter) { return Devices()->FormatDisc(letter, FISYS_UDF_201, QUICK_FORMAT, VARIANT_FALSE); }},
            {"CloseSession",
             [](int letter) {
                 return Devices()->CloseLastSession(letter, VARIANT_FALSE, VARIANT_TRUE, 0, VARIANT_FALSE);
             },
             Win32(ERROR_NO_DATA_DETECTED)},
            {"Certify", [](int letter) { return Devices()->CertifyDisc(letter); }},
            {"OpenTray", [](int letter) { return Devices()->Eject(letter, VARIANT_TRUE); }},
            {"CloseTray", [](int letter) { return Devices()->Eject(letter, VARIANT_FALSE); }},
            {"AutoEject", [](int letter) { return Devices()->AutoEject(letter); }},
            {"LockDoor", [](int letter) { return Devices()->LockDriveDoor(letter, VARIANT_TRUE); }},
            {"Reserve", [](int letter) { return Devices()->LockBurnDrive(letter, VARIANT_TRUE); }},
            {"BurnData", [](int letter) { return BurnerOfFile(letter, L"file.txt")->Burn(VARIANT_FALSE); }},
            {"BurnAudio",
             [](int letter) {
                 const auto project = NewProject(ORVANPROJECT_TYPE_AUDIO, letter);
                 CComPtr<IMediaTrack> track;
                 int index;
                 Require(Get(project, &IOrvanePrj::get_MediaTrackArray)
                             ->CreateMediaTrack(Text(L"tone.wav"), track.Put(), &index));
                 return Burn(project);
             }},
            {"CopyToDrive",
             [copy](int letter) {
                 return copy([&](ICopyDiscPrj& project, IBurnMgr& burner) {
                     Require(project.set_SourceImage(Text(L"image.iso")));
                     Require(burner.set_BurnDrive(letter));
                 });
             }},
            {"CopyFromDrive",
             [copy](int letter) {
                 return copy([&](ICopyDiscPrj& project, IBurnMgr& burner) {
                     Require(project.set_SourceDrive(letter));
                     Require(burner.set_ImagePath(Text(Format(L"copy_%c.iso", letter))));
                 });
             },
             Win32(ERROR_NO_DATA_DETECTED)},
            {"EditDisc",
             [](int letter) {
                 CComPtr<IBurnPrj> project;
                 return Sdk()->CreateProject(ORVANPROJECT_TYPE_EDIT_DATA, letter, project.Put());
             }},
        };
    }

protected:
    MissingFolder()
    {
        AddDrive('E', "CD-RW");
        AddDrive('F', "CD-RW");
        Host("rmdir drives/E && genisoimage -quiet -o image.iso sdk/engines.ini && "
             "sox -n -r 44100 -c 2 -b 16 tone.wav synth 1 sine 440");
    }

    /// What the queries and the folder tell of a drive; a missing folder lists as an empty one.
    static std::string State(int letter)
    {
        long flags = 0, unused = 0;
        DWORD space[4] = {}, type = 0;
        ORVAN_MEDIA_CONTENT content{};
        const auto devices = Devices();
        const int index = Index(letter);
        return Format("info %08x %08x, space %08x %u %u %u %u, type %08x %08x, content %08x %d, busy %d\n",
                      devices->GetDiscInfo(index, &flags, &unused), flags,
                      devices->GetDiscSpaceInfo(index, &space[0], &space[1], &space[2], &space[3]), space[0], space[1],
                      space[2], space[3], devices->GetDiscType(index, &type), type,
                      devices->GetDiscContentType(index, &content), content, IsBusy(letter)) +
               Host(Format("cd drives/%c 2>/dev/null && find . -mindepth 1 | sort; true", letter));
    }
};

TEST_P(MissingFolder, HoldsABlankDiscForEveryOperation)
{
    const Case& test = GetParam();
    EXPECT_EQ(State('E'), State('F'));
    EXPECT_EQ(Failure(test.operation('F')), Failure(test.result));
    EXPECT_EQ(Failure(test.operation('E')), Failure(test.result));
    EXPECT_EQ(State('E'), State('F'));
}

INSTANTIATE_TEST_SUITE_P(Drives, MissingFolder, testing::ValuesIn(MissingFolder::Cases()),
                         [](const auto& info) { return info.param.name; });
} // namespace
