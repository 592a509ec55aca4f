// How the system's notices and the engines' calls become the device service's events.
#include "device/device_test.h"
#include "engines/kdrBurn.h"

#include <dbt.h>

using namespace testing;
using DeviceEvents = DeviceTest;

namespace
{
void Broadcast(WPARAM event, DWORD type, DWORD units, WORD flags)
{
    const DEV_BROADCAST_VOLUME volume{sizeof volume, type, 0, units, flags};
    const std::pair notice(event, units ? &volume : nullptr);
    const WNDENUMPROC send = [](HWND window, LPARAM context) __stdcall
    {
        const auto [code, header] = *reinterpret_cast<decltype(notice)*>(context);
        SendMessageW(window, WM_DEVICECHANGE, code, reinterpret_cast<LPARAM>(header));
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), send, reinterpret_cast<LPARAM>(&notice));
}
} // namespace

TEST_F(DeviceEvents, OnlyLocalVolumesThatComeOrGoAreReported)
{
    const EventSink sink(Devices());
    Broadcast(DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, 0b1100000, 0);
    Broadcast(DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_VOLUME, 1, DBTF_MEDIA | DBTF_NET);
    Broadcast(DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, 1, DBTF_NET);
    Broadcast(DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE, 1, 0);
    Broadcast(DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, 0, 0);
    Broadcast(DBT_DEVICEQUERYREMOVE, DBT_DEVTYP_VOLUME, 1, DBTF_MEDIA);
    EXPECT_THAT(sink.Events(), ElementsAre(Event{kOnDeviceChange, {MESSAGEID_DeviceArrival, 'F', 1}},
                                           Event{kOnDeviceChange, {MESSAGEID_DeviceRemoveComplete, 'A', 1}}));
}

TEST_F(DeviceEvents, TheEngineGetsTheLastSinksAnswer)
{
    IKDRCallBackEx* channel = nullptr;
    const Replace<gfnMsgAgentSetChannel> watch([&](IKDRCallBackEx* given) { channel = given; });
    Devices();
    int answer = KDNANSWER_UNKNOW;
    channel->FeedbackMsg(MSG_ERASE_DISC, KMB_DONE, &answer);
    EXPECT_EQ(answer, KDNANSWER_YES) << "without a sink";

    const EventSink first(Devices(), [](const Event&, long& value) { value = 3; });
    const EventSink second(Devices(), [](const Event&, long& value) { value -= 2; });
    channel->FeedbackSMsg(L"Go on?", KMB_CONTINUECANCEL, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_THAT(first.Events(),
                ElementsAre(AllOf(Event{kOnFeedbackSMsg, {KMB_CONTINUECANCEL}}, Field(&Event::text, L"Go on?"))));

    BOOL abort = TRUE;
    channel->Progress(1, 2, &abort);
    EXPECT_EQ(abort, FALSE) << "only VARIANT_TRUE aborts";
}
