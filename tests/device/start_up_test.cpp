#include "device/device_test.h"
#include "engines/K32VIDEO.h"
#include "engines/KDDEVMGR.h"
#include "engines/kdrBurn.h"

using namespace testing;
using StartUp = DeviceTest;

TEST_F(StartUp, TriesThreeTimesAndWithdrawsItsChannelWhenItFails)
{
    int attempts = 0;
    const Replace<kdrInitDevice> device([&] { return ++attempts < 5 ? E_FAIL : S_OK; });
    IKDRCallBackEx* channel = nullptr;
    const Replace<gfnMsgAgentSetChannel> watch([&](IKDRCallBackEx* given) { channel = given; });
    CComPtr<ISingletonCollection> collection;
    {
        const Replace<kVideoInit2> media(0);
        EXPECT_EQ(CreateCollection(collection), E_OUTOFMEMORY);
        EXPECT_EQ(attempts, 0);
        EXPECT_EQ(channel, nullptr);
    }

    EXPECT_EQ(CreateCollection(collection), E_OUTOFMEMORY);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(channel, nullptr);

    EXPECT_OK(CreateCollection(collection));
    EXPECT_EQ(attempts, 5);
    EXPECT_NE(channel, nullptr);
}

TEST_F(StartUp, TheDeviceManagerIsOpenedForAProgramAndClosedOnce)
{
    std::vector<std::string> calls;
    const Replace<kdsInitialize> open([&](const char* name) {
        calls.push_back(name);
        return calls.back() == "refused" ? E_FAIL : S_OK;
    });
    const Replace<kdsUninitialize> close([&] { return calls.push_back("closed"), S_OK; });

    EXPECT_OK(Devices()->InitDevice(Text(L"mine")));
    EXPECT_OK(Devices()->InitDevice(Text(L"refused")));
    EXPECT_OK(Devices()->ReleaseDevice());
    EXPECT_OK(Devices()->InitDevice(Text(L"")));
    EXPECT_OK(Devices()->ReleaseDevice());
    EXPECT_OK(Devices()->ReleaseDevice());
    EXPECT_THAT(calls, ElementsAre("device_tests", "closed", "mine", "closed", "refused", "device_tests", "closed"));
}
