// Previews without a sound device, which keep time silently. sound_test.cpp has them heard.
#include "audio_test.h"

#include <mmsystem.h>

#include <optional>

class Previews : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // Whatever the machine has, these processes are given no sound driver, and so no device.
        m_noDriver.emplace(L"");
        ASSERT_EQ(waveOutGetNumDevs(), 0u);
        Synthesize("short.wav", "0.2 sine 440");
        Synthesize("long.wav", "600 sine 440", "-r 4000 -c 1 -b 8");
    }

    std::optional<CSoundDriverForThisProcess> m_noDriver;

    static HRESULT Play(const wchar_t* file) { return Devices()->PlayAudioFile(Text(file)); }

    static std::string State()
    {
        const bool playing = Get(Devices(), &IBurnDeviceUtil::IsPlayAudio);
        const bool paused = Get(Devices(), &IBurnDeviceUtil::IsPauseAudio);
        return std::string(playing ? "playing" : "stopped") + (paused ? ", paused" : "");
    }
};

TEST_F(Previews, AFileATrackAndADataFileEachEndWithANotice)
{
    const auto project = NewProject(ORVANPROJECT_TYPE_CD_EXTRA);
    const auto track = AddTrack(project, L"short.wav");
    const auto file = Get(Root(project), &IMediaDataFolder::CreateFile, Text(L"short.wav"));
    EventSink sink(Devices());
    const auto expectToEnd = [&](HRESULT started) {
        ASSERT_OK(started);
        ASSERT_TRUE(PumpUntil([&] { return !sink.Events().empty(); }));
        EXPECT_THAT(sink.Numbers(kOnFeedbackMsg), ElementsAre(MSG_AUDIO_PLAYSTOP));
        EXPECT_EQ(State(), "stopped");
        sink.Clear();
    };
    expectToEnd(Play(L"short.wav"));
    expectToEnd(Devices()->PlayAudioTrack(track));
    expectToEnd(Devices()->PlayAudioData(file));
    ASSERT_OK(Model()->put_Mode(EMT_Thread_Sync));
    expectToEnd(Play(L"short.wav"));
}

TEST_F(Previews, APausedPreviewResumesWhereItStood)
{
    MediaFileInfo* playing = nullptr;
    DWORD resumedAt = 0;
    using Action = Replace<kVideoPlayAction>;
    const Action watch([&](MediaFileInfo* info, PlayAction action, UINT_PTR first, DWORD end, DWORD from, int) {
        if (action == PlayAction::Play)
            playing = info, resumedAt = from;
        return Action::Original(info, action, first, end, from, 0);
    });
    const auto position = [&] {
        DWORD frame = 0;
        Action::Original(playing, PlayAction::GetPosition, reinterpret_cast<UINT_PTR>(&frame), 0, 0, 0);
        return frame;
    };

    EXPECT_OK(Devices()->PauseAudio());
    EXPECT_EQ(State(), "stopped");
    ASSERT_OK(Play(L"long.wav"));
    ASSERT_TRUE(PumpUntil([&] { return position() > 1000; }));
    ASSERT_OK(Devices()->PauseAudio());
    EXPECT_EQ(State(), "playing, paused");
    const DWORD pausedAt = position();
    Sleep(100);
    EXPECT_EQ(position(), pausedAt);

    ASSERT_OK(Devices()->PauseAudio());
    EXPECT_EQ(State(), "playing");
    EXPECT_EQ(resumedAt, pausedAt);
    EXPECT_GE(position(), pausedAt);
    EXPECT_TRUE(PumpUntil([&] { return position() > pausedAt; }));
    ASSERT_OK(Devices()->StopAudio());
    EXPECT_EQ(State(), "stopped");
}

// The process also ends here while a preview is playing.
TEST_F(Previews, TheLateNoticeOfOnePreviewDoesNotEndTheNext)
{
    ASSERT_OK(Play(L"short.wav"));
    MSG notice;
    while (!PeekMessageW(&notice, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        WaitMessage();
    ASSERT_OK(Play(L"long.wav"));
    DispatchMessageW(&notice);
    EXPECT_EQ(State(), "playing");
}

TEST_F(Previews, AFailedStartIsReportedAndFreesTheFileInformation)
{
    EXPECT_EQ(Play(L"missing.wav"), E_FAIL);

    int freed = 0;
    const Replace<kVideoFreeFileInfo> count([&](MediaFileInfo* info) {
        ++freed;
        Replace<kVideoFreeFileInfo>::Original(info);
    });
    EXPECT_EQ((Replace<kVideoPlayBegin>(0), Play(L"long.wav")), E_FAIL);
    EXPECT_EQ((Replace<kVideoPlayAction>(0), Play(L"long.wav")), E_FAIL);
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(State(), "stopped");
}
