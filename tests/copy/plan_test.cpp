// The steps that a copy between two drives plans from what the engines say of its discs.
#include "copy/copy_test.h"
#include "engines/KDDEVMGR.h"
#include "support/debug_output.h"

#include <map>
#include <optional>

namespace
{
constexpr HRESULT kNotReady = HRESULT_FROM_WIN32(ERROR_NOT_READY);

struct Plan
{
    const char* name;
    int packetAnswer; // 0 means that the source disc is packet-written
    DiscContent content;
    bool minusVrToVideo, plusVrToVideo;
    DWORD steps;
    HRESULT discInfo = S_OK; // of the target
};

constexpr DWORD kCheck = 0x1, kConvert = 0x2, kErase = 0x8, kFormat = 0x10, kRecord = 0x80, kFinalize = 0x100,
                kRecordFinalize = 0x200;

const Plan kPlans[] = {
    {"Plain", 1, DiscContent::Data, false, false, kCheck | kErase | kRecordFinalize},
    {"PacketWritten", 0, DiscContent::Data, false, false, kCheck | kErase | kFormat | kRecord | kFinalize},
    {"MinusVrKept", 1, DiscContent::DvdVr, false, true, kCheck | kErase | kFormat | kRecordFinalize},
    {"MinusVrConverted", 1, DiscContent::DvdVr, true, false, kCheck | kConvert | kErase | kRecordFinalize},
    {"PlusVrConverted", 1, DiscContent::DvdPlusVr, false, true, kCheck | kConvert | kErase | kRecordFinalize},
    {"NoDiscInformation", 1, DiscContent::Data, false, false, 0, kNotReady},
};

/// Every stage that a copy between drives may report, in their order.
constexpr int kStages[] = {FUNC_CHECK_DISC,   FUNC_CONVERT,        FUNC_CREATE_UDFIMAGE, FUNC_ERASECDRW,
                           FUNC_FORMAT_MEDIA, FUNC_RECORDING_TEST, FUNC_RECORDING,       FUNC_FINALIZING};

/// The plan as the progress shows it, from the debug lines that tell each step with the percentage of the whole. Each
/// planned step is an equal share of the whole, so the share that is done when a step starts counts the planned steps
/// before it, and a step is planned when the next one starts a share later. The stages above enter every step that a
/// copy between drives can plan.
DWORD PlanShownBy(const std::string& debugLines, int total)
{
    std::map<DWORD, int> doneAtStart;
    for (size_t at = 0; (at = debugLines.find("m_dwCurrentStep:", at)) != debugLines.npos; ++at)
    {
        unsigned step, percent;
        if (sscanf(debugLines.c_str() + at, "m_dwCurrentStep:%u, nMajor:0, nDetail:0, nCurProgress:%u", &step,
                   &percent) == 2)
            doneAtStart[step] = (percent * total + 99) / 100;
    }
    DWORD plan = 0;
    for (auto step = doneAtStart.begin(); step != doneAtStart.end(); ++step)
    {
        const auto next = std::next(step);
        if ((next == doneAtStart.end() ? total : next->second) > step->second)
            plan |= step->first;
    }
    return plan;
}

class CopyPlan : public CopyTest, public testing::WithParamInterface<Plan>
{
};

TEST_P(CopyPlan, FollowsWhatTheEnginesSayOfTheDiscs)
{
    const Plan& plan = GetParam();
    AddDrive('E', "DVD-R");
    AddDrive('F', "DVD-R");
    const Copy copy = NewCopy(L"E", L"F");
    ASSERT_OK(copy.burner->set_DirectBurn(VARIANT_TRUE));
    ASSERT_OK(copy.project->set_MinusVR2Video(plan.minusVrToVideo ? VARIANT_TRUE : VARIANT_FALSE));
    ASSERT_OK(copy.project->set_PlusVR2Video(plan.plusVrToVideo ? VARIANT_TRUE : VARIANT_FALSE));

    const Replace<kdsIsUDFPacketWriting> packets(plan.packetAnswer);
    const Replace<kddGetDiscContentType> content(plan.content);
    const Replace<kdsGetDiscInfo> discInfo([&](int index, long* flags) {
        return plan.discInfo == S_OK ? Replace<kdsGetDiscInfo>::Original(index, flags) : plan.discInfo;
    });
    const Replace<kddCopyDisc> engine([](CopyJob* job) {
        for (const int stage : kStages)
        {
            job->progress->SetFunction(stage);
            job->progress->Progress(0, nullptr);
            job->progress->Progress(100, nullptr);
        }
        return S_OK;
    });
    const EventSink sink(copy.burner);
    DebugOutput debugger;

    EXPECT_EQ(copy.Run(), plan.discInfo);
    const std::vector<long> totals = sink.Numbers(kOnBurnTotalStep);
    EXPECT_EQ(PlanShownBy(debugger.Take(), totals.empty() ? 0 : totals.at(0)), plan.steps);
    if (FAILED(plan.discInfo)) // else the doors wait for the engine's job to unlock them
    {
        for (const char drive : {'E', 'F'})
            EXPECT_OK(Devices()->Eject(drive, VARIANT_TRUE)) << "the door of " << drive;
    }
}

INSTANTIATE_TEST_SUITE_P(Copy, CopyPlan, testing::ValuesIn(kPlans), [](const auto& info) { return info.param.name; });
} // namespace
