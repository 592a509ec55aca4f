#include "model/device/burn_device_util.h"

void CBurnDeviceUtil::CKDRCallBack::Progress(int major, int detail, BOOL* abort) noexcept
{
    VARIANT_BOOL given = VARIANT_FALSE;
    m_events.Fire_OnProgress(major, detail, &given);
    Return(abort, IsTrue(given));
}

void CBurnDeviceUtil::CKDRCallBack::FeedbackMsg(int message, int type, int* answer) noexcept
{
    long given = KDNANSWER_YES;
    m_events.Fire_OnFeedbackMsg(message, type, &given);
    Return(answer, given);
}

void CBurnDeviceUtil::CKDRCallBack::FeedbackSMsg(const wchar_t* text, int type, int* answer) noexcept
{
    long given = KDNANSWER_CANCEL; // for a question that cannot be put
    Quietly([&] {
        const CComBSTR question(text);
        given = KDNANSWER_YES;
        m_events.Fire_OnFeedbackSMsg(question, type, &given);
    });
    Return(answer, given);
}
