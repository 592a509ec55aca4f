// The engine's start-up and the channel on which all engines ask the client.
#include "engines/kdrBurn.h"

#include <TQ_OrvaneSDK.h>

namespace
{
constinit std::atomic<IKDRCallBackEx*> g_channel = nullptr;
} // namespace

// Each job finds its drive in engines.ini, so there is nothing to prepare.
HRESULT kdrInit(int) { return S_OK; }
HRESULT kdrInitDevice() { return S_OK; }

void gfnMsgAgentSetChannel(IKDRCallBackEx* channel) { g_channel = channel; }

int gfnMessageAgent(int message, int type)
{
    int answer = KDNANSWER_UNKNOW;
    if (IKDRCallBackEx* const channel = g_channel)
        channel->FeedbackMsg(message, type, &answer);
    return answer;
}
