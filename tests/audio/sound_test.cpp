// Previews heard by a sound device: ALSA's file plugin, which writes what it is given into a file for each opening
// of the device. Only the processes of this program are given ALSA's settings and Wine's driver for it.
#include "audio_test.h"

#include <mmsystem.h>

#include <optional>
#include <sstream>

namespace
{
constexpr size_t kFrameBytes = 2 * sizeof(int16_t); // of CD audio
} // namespace

class SoundDevice : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // The variable is CTest's, and ALSA reads the file at the first opening of the device. So that a file stays
        // for each opening, later ones get the names played.raw.0001, played.raw.0002, ...
        Host("[[ $ALSA_CONFIG_PATH ]] && cat >\"$ALSA_CONFIG_PATH\" <<END\n"
             "</usr/share/alsa/alsa.conf>\n"
             "pcm.!default { type file; slave.pcm null; file \"$PWD/played.raw\"; format raw; truncate false }\n"
             "END");
        m_alsa.emplace(L"alsa");
        ASSERT_EQ(waveOutGetNumDevs(), 1u);
    }

    std::optional<CSoundDriverForThisProcess> m_alsa;

    /// The files that the device wrote, one for each opening of it, in order.
    static std::vector<std::string> Openings()
    {
        std::istringstream names(Host("ls played.raw*"));
        std::vector<std::string> openings;
        for (std::string name; std::getline(names, name);)
            openings.push_back(ReadBytes(ToWide(name)));
        return openings;
    }

    /// sox's reading of a sound, as CD audio.
    static std::string Raw(const std::string& file)
    {
        Host("sox " + file + " -t raw " + file + ".raw");
        return ReadBytes(ToWide(file + ".raw"));
    }

    /// Where a stream runs dry before it is stopped, Wine goes on playing silence.
    static std::string WithoutTrailingSilence(const std::string& sound)
    {
        const size_t end = sound.find_last_not_of('\0');
        return sound.substr(0, end == std::string::npos ? 0 : Bytes(Frames(end) + 1));
    }

    /// The length in frames and the strongest frequency in hertz, by sox's spectrum, of CD audio without a header.
    static std::pair<size_t, int> LengthAndPitch(const std::string& sound)
    {
        WriteBytes(L"measured.raw", WithoutTrailingSilence(sound));
        const std::string peak =
            Host("sox -t raw -r 44100 -e signed -b 16 -c 2 measured.raw -n remix - stat -freq 2>&1 | "
                 "awk 'NF == 2 && $1 + 0 > 0 { if ($2 > power) { power = $2; peak = $1 } } "
                 "END { print int(peak + 0.5) }'");
        return {Frames(ReadBytes(L"measured.raw").size()), std::stoi(peak)};
    }

    static size_t Frames(size_t bytes) { return bytes / kFrameBytes; }
    static size_t Bytes(size_t frames) { return frames * kFrameBytes; }
};

TEST_F(SoundDevice, PreviewsReachItAsTheyWerePlayedAndEndWithANotice)
{
    Synthesize("cd.wav", "0.8 whitenoise pinknoise");
    Synthesize("song.mp3", "0.5 sine 880", "-r 44100 -c 2");
    Synthesize("long.wav", "1 pinknoise whitenoise");
    // The track keeps only a part of its file, from a quarter of a second on for another quarter.
    constexpr DWORD kTrackStart = kRate / 4, kTrackEnd = kRate / 2;
    const auto project = NewProject(ORVANPROJECT_TYPE_AUDIO);
    const auto track = AddTrack(project, L"long.wav");
    using TrackData = Replace<kdaGetTrackData>;
    const TrackData range([](KdaProject* audio, int index, TrackRecord* record) {
        const HRESULT result = TrackData::Original(audio, index, record);
        record->start = kTrackStart, record->end = kTrackEnd;
        return result;
    });

    MediaFileInfo* playing = nullptr;
    std::vector<DWORD> startedAt;
    using Action = Replace<kVideoPlayAction>;
    const Action watch([&](MediaFileInfo* info, PlayAction action, UINT_PTR first, DWORD end, DWORD from, int) {
        if (action == PlayAction::Play)
            playing = info, startedAt.push_back(std::max<DWORD>(first, from));
        return Action::Original(info, action, first, end, from, 0);
    });
    const auto position = [&] {
        DWORD frame = 0;
        Action::Original(playing, PlayAction::GetPosition, reinterpret_cast<UINT_PTR>(&frame), 0, 0, 0);
        return frame;
    };

    EventSink sink(Devices());
    const auto expectToEnd = [&] {
        ASSERT_TRUE(PumpUntil([&] { return !sink.Events().empty(); }));
        EXPECT_THAT(sink.Numbers(kOnFeedbackMsg), ElementsAre(MSG_AUDIO_PLAYSTOP));
        EXPECT_FALSE(Get(Devices(), &IBurnDeviceUtil::IsPlayAudio));
        sink.Clear();
    };
    ASSERT_OK(Devices()->PlayAudioFile(Text(L"cd.wav")));
    ASSERT_TRUE(PumpUntil([&] { return position() > kRate / 4; }));
    ASSERT_OK(Devices()->PauseAudio());
    ASSERT_TRUE(Get(Devices(), &IBurnDeviceUtil::IsPauseAudio));
    const DWORD pausedAt = position();
    ASSERT_OK(Devices()->PauseAudio());
    expectToEnd();
    ASSERT_OK(Devices()->PlayAudioFile(Text(L"song.mp3")));
    expectToEnd();
    ASSERT_OK(Devices()->PlayAudioTrack(track));
    expectToEnd();

    // Each start and the resumption open the device anew.
    const std::vector<std::string> played = Openings();
    ASSERT_EQ(played.size(), 4u);
    ASSERT_EQ(startedAt.size(), 4u);
    const std::string cd = Raw("cd.wav");
    const size_t resumedAt = startedAt[1];
    EXPECT_EQ(resumedAt, pausedAt);
    // ALSA's file plugin writes what the device holds only when more follows, so a stop loses up to the device's
    // buffer, which Wine keeps at a tenth of a second. What it wrote must lie before where the preview resumed. A
    // stream that ran dry before the pause, as it may on a busy machine, ends in silence there too.
    const std::string paused = WithoutTrailingSilence(played[0]);
    EXPECT_TRUE(cd.starts_with(paused));
    EXPECT_LE(Frames(paused.size()), resumedAt);
    EXPECT_GE(Frames(paused.size()), resumedAt - kRate / 8);
    EXPECT_TRUE(WithoutTrailingSilence(played[1]) == cd.substr(Bytes(resumedAt)));
    const std::string kept = Raw("long.wav").substr(Bytes(kTrackStart), Bytes(kTrackEnd - kTrackStart));
    EXPECT_TRUE(WithoutTrailingSilence(played[3]) == kept);

    // Two decoders of MP3 agree on the tone, but one may leave out the encoder's delay and padding, which stay below
    // two of its frames of 1152 samples.
    const auto [length, pitch] = LengthAndPitch(played[2]);
    const auto [soxLength, soxPitch] = LengthAndPitch(Raw("song.mp3"));
    EXPECT_NEAR(double(length), double(soxLength), 2 * 1152);
    EXPECT_NEAR(pitch, soxPitch, 11); // a step of the spectrum
    EXPECT_NEAR(pitch, 880, 11);
}
