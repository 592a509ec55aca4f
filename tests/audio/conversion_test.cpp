// Sources, their durations, and converting them to WAV.
#include "audio_test.h"
#include "support/watchdog.h"

namespace
{
/// In hertz, from the upward zero crossings of the second that starts half a second in.
int Pitch(const Samples& samples)
{
    int crossings = 0;
    // The window runs from sample 22050 to 66149, so a tone of 440 Hz gives 440 crossings, give or
    // take one at the edges. Starting late skips silence at the beginning. Sounds shorter than 1.5
    // seconds make at() throw.
    for (int i = kRate / 2; i < kRate * 3 / 2; ++i)
        crossings += samples.at(i - 1) < 0 && samples.at(i) >= 0;
    return crossings;
}
} // namespace

// Reaches the converter and the durations through the device utility, without needing a project.
// The tests share out.wav as the usual target.
class Conversion : public AudioTest
{
protected:
    static HRESULT Convert(const std::wstring& source, const std::wstring& target = L"out.wav")
    {
        return Converter()->ConvertFile(Text(source), Text(target));
    }

    static DWORD Duration(const std::wstring& file)
    {
        // The answer is in whole seconds, rounded up: a sound of 2.5 seconds gives 3.
        return Get(Devices(), &IBurnDeviceUtil::GetFileDuration, Text(file));
    }
};

TEST_F(Conversion, EveryKindOfSourceComesOutWithItsLengthAndPitch)
{
    // An MP3 without a summary does not tell how much silence its encoder added.
    const struct
    {
        // The surplus is the most extra samples, at 44100 a second, that the result may have.
        std::string file, format;
        int surplus = 0;
    } sources[] = {
        {"mono.wav", "-r 22050 -c 1 -b 16"},       {"bytes.wav", "-r 8000 -c 2 -b 8"},
        {"studio.wav", "-r 96000 -c 2 -b 24"},     {"constant.mp3", "-r 44100 -c 2", 2500},
        {"variable.mp3", "-r 48000 -c 2 -C -4.2"}, {"mono.mp3", "-r 22050 -c 1 -C -4.2 --comment Title=Tagged"},
    };
    for (const auto& [file, format, surplus] : sources)
    {
        SCOPED_TRACE(file);
        // The name decides how many tones are made and what is expected of the right channel.
        const bool mono = file.starts_with("mono");
        Synthesize(file, mono ? "2.5 sine 440 vol 0.5" : "2.5 sine 440 sine 660 vol 0.5", format);
        EXPECT_EQ(Duration(ToWide(file)), 3u);
        ASSERT_OK(Convert(ToWide(file)));

        const Sound sound = SoundOf("out.wav");
        // Half the surplus serves as both offset and tolerance, so the range runs from the exact
        // length up to the surplus: 110,250 to 112,750 samples for constant.mp3. Where the surplus
        // is 0 the length must match exactly.
        EXPECT_NEAR(sound.left.size(), 2.5 * kRate + surplus / 2, surplus / 2);
        EXPECT_NEAR(Pitch(sound.left), 440, 1);
        // A mono source comes out on both channels, so its right one has the tone of the left.
        EXPECT_NEAR(Pitch(sound.right), mono ? 440 : 660, 1);
        // Half volume is 16384 of the full scale. The tolerance leaves room for what MP3 coding
        // and resampling do to the peaks.
        EXPECT_NEAR(std::ranges::max(sound.left), 16384, 1200);
    }
}

TEST_F(Conversion, CdAudioStaysBitForBitAndProgressIsReported)
{
    Synthesize("in.wav", "3.3 whitenoise pinknoise");
    // The copy has a name outside the ANSI characters, which must survive the way down to the file
    // system.
    Host("cp in.wav 日本語.wav");
    const EventSink sink(Devices());
    ASSERT_OK(Convert(L"日本語.wav"));
    // Compares the whole files, so the header has to match sox's as well as the samples.
    Host("cmp in.wav out.wav");
    // The steps fit pieces of one second: of 3.3 seconds, one is 30 percent, two are 60 and three
    // are 90, rounded down.
    EXPECT_THAT(sink.Numbers(kOnDeviceProgress, 1), ElementsAre(0, 30, 60, 90, 99, 100));
}

TEST_F(Conversion, NeitherTheSourceNorTheTargetIsADevice)
{
    Synthesize("in.wav", "1 sine 440");
    // Opening a fifo blocks until something opens its other end, so a conversion that tried it
    // could hang.
    Host("mkfifo fifo");
    constexpr HRESULT kNotOnDisk = HRESULT_FROM_WIN32(ERROR_OPEN_FAILED);
    const struct
    {
        // As sources the devices give a plain E_FAIL, as targets the error of a file that cannot
        // be opened. AUX.wav is among them because a reserved name stays reserved with an
        // extension.
        const wchar_t *source, *target;
        HRESULT result;
    } cases[] = {{L"COM1", L"out.wav", E_FAIL},       {L"fifo", L"out.wav", E_FAIL},
                 {L"in.wav", L"NUL", kNotOnDisk},     {L"in.wav", L"COM1", kNotOnDisk},
                 {L"in.wav", L"AUX.wav", kNotOnDisk}, {L"in.wav", L"fifo", kNotOnDisk}};
    for (const auto& [source, target, result] : cases)
    {
        SCOPED_TRACE(ToAnsi(source) + " to " + ToAnsi(target));
        EXPECT_EQ(Returning([&] { return Convert(source, target); }), result);
    }
    // The fifo must still be a fifo, not replaced by a file, and no target may have appeared.
    EXPECT_EQ(Host("test -p fifo && ls *.wav"), "in.wav\n");
}

TEST_F(Conversion, OtherAndDamagedFilesAreRefusedWhenAdded)
{
    Synthesize("good.wav", "1 sine 440");
    Synthesize("good.mp3", "1 sine 440", "-r 44100 -c 2");
    Synthesize("variable.mp3", "1 sine 440", "-r 44100 -c 2 -C -4.2");
    const auto project = NewProject(ORVANPROJECT_TYPE_AUDIO);
    // Each command leaves its result in the file named bad, in place of the one before: missing,
    // empty, in another format, cut short, or with zeros in the middle.
    for (const std::string make : {
             "rm -f bad",
             ": > bad",
             "sox good.wav -t aiff bad",
             "sox good.wav -e float -t wav bad",
             "sox good.wav -e ms-adpcm -t wav bad",
             "sox good.wav -c 6 -t wav bad",
             "sox good.wav -t wav bad trim 0 0",
             "head -c 30 good.wav > bad",
             "head -c -1000 good.wav > bad",
             "cp good.wav bad; zero 22 2", // channels
             "cp good.wav bad; zero 24 4", // rate
             "cp good.wav bad; zero 32 2", // size of a frame
             "head -c -100 good.mp3 > bad",
             "head -c 417 variable.mp3 > bad", // only the summary
             "cp good.mp3 bad; zero 5000 1000",
             "cp good.mp3 bad; zero 5000 20000",
             "sox good.wav -r 22050 other.mp3; cat good.mp3 other.mp3 > bad",
         })
    {
        // Defines zero for the commands that use it: it overwrites a number of bytes from an
        // offset. With notrunc dd keeps the rest of the file, so only that field or stretch is
        // damaged.
        Host("zero() { dd if=/dev/zero of=bad bs=1 seek=$1 count=$2 conv=notrunc; }; " + make);
        DWORD duration;
        // Adding, measuring and converting must all refuse the same files, so that a project never
        // holds a track that later fails to convert.
        EXPECT_EQ(TryToAdd(project, L"bad"), E_FAIL) << make;
        EXPECT_EQ(Devices()->GetFileDuration(Text(L"bad"), &duration), E_FAIL) << make;
        EXPECT_EQ(Convert(L"bad"), E_FAIL) << make;
    }
    EXPECT_THAT(Titles(project), ElementsAre());
    EXPECT_FALSE(Exists(L"out.wav"));
}

TEST_F(Conversion, NeitherTheSourceNorAnEarlierTargetIsDestroyed)
{
    Synthesize("in.wav", "3 sine 440", "-r 22050 -c 1 -b 16");
    const std::string source = ReadBytes(L"in.wav");
    // The target is the source under another spelling, with a detour through a folder and other
    // case, so comparing the two names as text would not notice it.
    EXPECT_EQ(Convert(L"in.wav", L"sdk\\..\\IN.WAV"), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(ReadBytes(L"in.wav") == source);

    WriteBytes(L"out\\out.wav", "earlier");
    // Stops a conversion that is well under way, once more than half is reported, so that there is
    // already output to throw away.
    const EventSink sink(Devices(), [](const Event& event, long& abort) {
        if (event.id == kOnDeviceProgress && event.numbers[1] > 50)
            Abort(abort);
    });
    EXPECT_EQ(Convert(L"in.wav", L"out\\out.wav"), E_ABORT);
    // Shows that the earlier target is untouched, and that no other file with content is left
    // beside it.
    EXPECT_EQ(Host("cat out/*"), "earlier");
}

TEST_F(Conversion, TracksAndDataFilesHaveDurationsButOnlyTracksConvert)
{
    const auto project = TwoTracks(0, ORVANPROJECT_TYPE_CD_EXTRA);
    // The same one.wav is in the project twice, as an audio track and as a data file. Its 4.005
    // seconds count as 5 in both.
    const auto track = Items(Tracks(project))[0].As<IMediaBase>();
    const auto file = Get(Root(project), &IMediaDataFolder::CreateFile, Text(L"one.wav")).As<IMediaBase>();
    DWORD duration;
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDuration, track), 5u);
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDuration, file), 5u);
    EXPECT_EQ(Duration(L"two.wav"), 5u);
    // A folder is an IMediaBase too but has no duration.
    EXPECT_EQ(Devices()->GetDuration(Root(project).As<IMediaBase>(), &duration), E_FAIL);
    EXPECT_EQ(Converter()->ConvertToFile(file, Text(L"out.wav")), E_FAIL);

    // Has the call that both durations depend on report 1, which must come out as a failure and
    // not as a duration of some kind.
    const Replace<kVideoGetFileInfo> noTimeBase(1);
    EXPECT_EQ(Devices()->GetDuration(track, &duration), E_FAIL);
    EXPECT_EQ(Devices()->GetFileDuration(Text(L"one.wav"), &duration), E_FAIL);
}

TEST_F(Conversion, ATrackLastsForItsRangeAndNotForItsWholeFile)
{
    Synthesize("long.wav", "7.3 sine 440");
    const auto track = AddTrack(NewProject(ORVANPROJECT_TYPE_AUDIO), L"long.wav").As<IMediaBase>();
    const DWORD rate = std::stoul(Host("soxi -r long.wav")), frames = std::stoul(Host("soxi -s long.wav"));
    // With 321,930 frames at 44100 a second, the range goes from 44,107 to 233,730. Its 189,623
    // frames round up to 5 seconds, while the whole file of 7.3 gives 8, so the two answers cannot
    // be confused.
    const DWORD start = rate + 7, end = frames - 2 * rate; // 4.3 seconds in the middle
    // Calls the original first and changes only the range, so the rest of the record stays true.
    const Replace<kdaGetTrackData> range([&](KdaProject* project, int index, TrackRecord* record) {
        const HRESULT result = Replace<kdaGetTrackData>::Original(project, index, record);
        record->start = start;
        record->end = end;
        return result;
    });

    EXPECT_EQ(Duration(L"long.wav"), (frames + rate - 1) / rate);
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDuration, track), (end - start + rate - 1) / rate);
}

TEST_F(Conversion, SaveDataTakesOnlyWavAndANameThatFits)
{
    const auto settings = Get(Converter(), &IAudioConvertMgr::get_SaveData);
    EXPECT_EQ(settings->put_FileFormat(ORVAN_KVSIG_MP3), E_FAIL);
    ASSERT_OK(settings->put_FileFormat(ORVAN_KVSIG_WAVE));
    EXPECT_EQ(Get(settings, &ISaveData::get_AudioCodecID), DWORD{WAVE_FORMAT_PCM});

    // With its terminating null this name fills the 260 characters of MAX_PATH. One more is
    // refused, and the earlier name stays.
    const std::wstring longest(259, L'n');
    ASSERT_OK(settings->put_SaveName(Text(longest)));
    EXPECT_EQ(settings->put_SaveName(Text(longest + L'n')), E_FAIL);
    EXPECT_EQ(Get(settings, &ISaveData::get_SaveName), longest);
    ASSERT_OK(settings->put_Width(70000));
    // Only the lower 16 bits are kept: 70000 - 65536 = 4464.
    EXPECT_EQ(Get(settings, &ISaveData::get_Width), 4464u);

    Synthesize("in.wav", "1 sine 440");
    // One second of samples, the length of in.wav, so the estimate can be compared with the size
    // of the real file.
    ASSERT_OK(settings->put_TotalSamples(kRate));
    ASSERT_OK(settings->put_DataTrack(7));
    ASSERT_OK(Convert(L"in.wav"));
    EXPECT_EQ(Get(settings, &ISaveData::get_EstimateFileSize), ReadBytes(L"out.wav").size());
    // The 7 put before the conversion does not last: afterwards the value is 2.
    EXPECT_EQ(Get(settings, &ISaveData::get_DataTrack), 2u);
}
