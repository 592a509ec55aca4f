// Erasing, formatting and closing.
#include "device/device_test.h"
#include "platform/handles.h"

using namespace testing;
using DiscOperations = DeviceTest;

namespace
{
constexpr long kCdRw = DSCINF_CDRW | DSCINF_ERASABLE | DSCINF_FORMATABLE;

void AbortAtOnce(const Event& event, long& answer)
{
    if (event.id == kOnDeviceProgress)
        answer = VARIANT_TRUE;
}
} // namespace

TEST_F(DiscOperations, ErasingEmptiesARewritableDisc)
{
    AddDrive('E', "CD-RW", 5000);
    BurnFile('E');
    EXPECT_THAT(Space('E'), ElementsAre(5000, Lt(5000), 5000, 2048));
    const EventSink sink(Devices());

    ASSERT_OK(Devices()->EraseDisc('E', FULL_ERASE, 1)); // only VARIANT_TRUE asks for a thread
    EXPECT_THAT(sink.Events(), ElementsAre(Event{kOnDeviceTotalStep, {1}}, Event{kOnDeviceProgress, {0, 0}},
                                           Event{kOnDeviceProgress, {0, 100}}));
    EXPECT_THAT(sink.Events(), Each(Field(&Event::thread, GetCurrentThreadId())));
    EXPECT_EQ(Flags('E'), kCdRw | DSCINF_BLANK);
    EXPECT_FALSE(Exists(L"drives\\E\\disc.iso"));

    ASSERT_OK(Devices()->EraseDisc('E', EJECT_AFTER_ERASE, VARIANT_FALSE));
    EXPECT_EQ(Flags('E'), 0);
}

TEST_F(DiscOperations, WhatIsRefusedOrAbortedLeavesTheDisc)
{
    AddDrive('E', "CD-RW");
    AddDrive('F', "DVD-R");
    BurnFile('E');
    BurnFile('F');
    const std::string files = Host("cksum drives/*/*");
    const auto devices = Devices();

    EXPECT_EQ(devices->EraseDisc('F', QUICK_ERASE, VARIANT_TRUE), Win32(ERROR_WRITE_PROTECT));
    EXPECT_EQ(devices->FormatDisc('F', FISYS_UDF_150, QUICK_FORMAT, VARIANT_FALSE), Win32(ERROR_WRITE_PROTECT));
    EXPECT_EQ(devices->FormatDisc('E', FISYS_UDF_150, MRW_FORMAT, VARIANT_FALSE), Win32(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(devices->EraseDisc('G', QUICK_ERASE, VARIANT_FALSE), Win32(ERROR_INVALID_DRIVE));
    {
        const CHandle reader(
            CreateFileW(L"drives\\E\\disc.iso", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_EQ(devices->EraseDisc('E', QUICK_ERASE, VARIANT_FALSE), Win32(ERROR_SHARING_VIOLATION));
    }

    const EventSink sink(devices, AbortAtOnce);
    EXPECT_EQ(devices->EraseDisc('E', QUICK_ERASE, VARIANT_FALSE), E_ABORT);
    EXPECT_OK(devices->EraseDisc('E', QUICK_ERASE, VARIANT_TRUE));
    ASSERT_TRUE(PumpUntil([&] { return !sink.Events(kOnFeedbackMsg).empty(); }));
    EXPECT_THAT(sink.Numbers(kOnFeedbackMsg), ElementsAre(MSG_ABORT));

    EXPECT_FALSE(IsBusy('E'));
    EXPECT_TRUE(Flags('E') & DSCINF_APPENDABLE);
    EXPECT_EQ(Host("cksum drives/*/*"), files);
}

TEST_F(DiscOperations, WithAThreadTheJobGoesOnAfterTheCallAndHoldsTheDrive)
{
    AddDrive('E', "DVD+RW");
    WriteBytes(L"drives\\E\\disc.iso", Noise(2048));
    const auto devices = Devices();
    const CHandle goOn(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const EventSink sink(devices, [&](const Event& event, long&) {
        if (event.id == kOnDeviceTotalStep)
            WaitForSingleObject(goOn.Get(), INFINITE);
    });

    ASSERT_OK(devices->FormatDisc('E', FISYS_UDF_201, QUICK_FORMAT, VARIANT_TRUE));
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::IsBurnDriveBusy, 'E'), 1);
    EXPECT_EQ(devices->Eject('E', VARIANT_TRUE), Win32(ERROR_BUSY));
    EXPECT_EQ(devices->EraseDisc('E', QUICK_ERASE, VARIANT_FALSE), Win32(ERROR_BUSY));
    EXPECT_EQ(Speed(kWrite, 'E', 0), Failure(E_FAIL));
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::WaitForReady, 'E', 0, VARIANT_FALSE), 0);

    SetEvent(goOn.Get());
    EXPECT_EQ(Get(devices, &IBurnDeviceUtil::WaitForReady, 'E', 100, VARIANT_FALSE), 1);
    constexpr long kFormattedBlank = DSCINF_FORMATED | DSCINF_BLANK;
    EXPECT_EQ(Flags('E') & kFormattedBlank, kFormattedBlank);
    ASSERT_TRUE(PumpUntil([&] { return sink.Events(kOnDeviceProgress).size() == 2; }));
    EXPECT_THAT(sink.Events(), Each(Field(&Event::thread, Ne(GetCurrentThreadId()))));
}

TEST_F(DiscOperations, ClosingEndsTheSessionAndThenTheDisc)
{
    AddDrive('E', "CD-R");
    const auto close = [](VARIANT_BOOL eject, VARIANT_BOOL disc) {
        return Devices()->CloseLastSession('E', eject, disc, 0, VARIANT_FALSE);
    };
    EXPECT_EQ(close(VARIANT_FALSE, VARIANT_TRUE), Win32(ERROR_NO_DATA_DETECTED));

    const auto burner = BurnerOfFile('E', L"first.txt");
    ASSERT_OK(burner->set_SessionClose(OPEN_SESSION));
    ASSERT_OK(burner->Burn(VARIANT_FALSE));
    const std::string image = ReadBytes(L"drives\\E\\disc.iso");
    EXPECT_EQ(Flags('E'), DSCINF_CDR | DSCINF_APPENDABLE | DSCINF_INCOMPLETE_SESSION);

    ASSERT_OK(close(VARIANT_FALSE, VARIANT_FALSE));
    EXPECT_EQ(Flags('E'), DSCINF_CDR | DSCINF_APPENDABLE);
    ASSERT_OK(close(VARIANT_FALSE, VARIANT_TRUE));
    EXPECT_EQ(Flags('E'), DSCINF_CDR);

    ASSERT_OK(close(VARIANT_TRUE, VARIANT_FALSE));
    EXPECT_EQ(Flags('E'), 0);
    ASSERT_OK(Devices()->Eject('E', VARIANT_FALSE));
    EXPECT_EQ(Flags('E'), DSCINF_CDR) << "a closed disc was opened again";
    EXPECT_TRUE(ReadBytes(L"drives\\E\\disc.iso") == image);
}
