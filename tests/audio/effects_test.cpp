// Each effect on a signal made for it, and on one that it should leave alone.
#include "audio_test.h"

#include <cmath>

namespace
{
// The square of a 16-bit sample fits in an int, but the sum needs 64 bits. Without samples the
// result is not a number.
double Rms(const Samples& samples)
{
    int64_t energy = 0;
    for (const int sample : samples)
        energy += sample * sample;
    return std::sqrt(double(energy) / samples.size());
}

// The differences are kept in 16 bits, so this suits signals that lie close together.
Samples Difference(Samples samples, const Samples& other)
{
    EXPECT_EQ(samples.size(), other.size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] -= other.at(i);
    return samples;
}

// The negation happens in int, where -32768 has a positive counterpart. There must be at least one
// sample.
int Peak(const Samples& samples) { return std::max<int>(std::ranges::max(samples), -std::ranges::min(samples)); }
} // namespace

class Effects : public AudioTest
{
protected:
    /// Converts a file with one effect on, and expects a burn to give the same.
    static Sound With(decltype(&IAudioTrack::set_HissReductionEffect) effect, const std::wstring& file)
    {
        // A new project for each call keeps the effects apart, so only the one passed in is on.
        const auto project = NewProject(ORVANPROJECT_TYPE_AUDIO);
        const auto track = AddTrack(project, file);
        Require((track.Get()->*effect)(VARIANT_TRUE));
        Require(Converter()->ConvertToFile(track.As<IMediaBase>(), Text(L"out.wav")));
        Require(BurnImage(project, L"out.bin"));
        EXPECT_TRUE(ReadBytes(L"out.bin") == SectorsOf("out.wav"));
        return SoundOf("out.wav");
    }
};

TEST_F(Effects, ClicksGoAndMusicStays)
{
    // Frame n starts at byte 44 + 4n, so the click at frame 1000 overwrites bytes 4044 to 4047,
    // both channels at once.
    constexpr size_t kHeaderSize = 44, kFrameSize = 4;
    Synthesize("clean.wav", "2.2 sine 220 vol 0.3");
    std::string bytes = ReadBytes(L"clean.wav");
    // Two of the clicks lie across the end of a second, where the engine's pieces meet.
    for (const int frame : {1000, 30000, 30001, kRate - 1, kRate, 2 * kRate - 2, 2 * kRate - 1})
        bytes.replace(kHeaderSize + frame * kFrameSize, kFrameSize, "\xFF\x7F\x01\x80");
    WriteBytes(L"scratched.wav", bytes);

    const Sound mended = With(&IAudioTrack::set_ClicksRemovalEffect, L"scratched.wav"), clean = SoundOf("clean.wav");
    // The tone itself peaks near 9830, so the limit demands that the music is rebuilt under the
    // clicks, not just silenced.
    EXPECT_LT(Peak(Difference(mended.left, clean.left)), 1000);
    EXPECT_LT(Peak(Difference(mended.right, clean.right)), 1000);

    // Steep and loud but undamaged: the effect must return this file bit for bit.
    Synthesize("bright.wav", "1 sine 9000 square 300 vol 0.8 fade 0.1 1 0.1");
    With(&IAudioTrack::set_ClicksRemovalEffect, L"bright.wav");
    Host("cmp bright.wav out.wav");
}

TEST_F(Effects, HissGoesAndLoudTrebleStays)
{
    // The left channel is noise at a hundredth of its level, which is the hiss; the right one is a
    // loud treble tone.
    Synthesize("in.wav", "1 whitenoise sine 9000 remix 1v0.01 2v0.5");
    const Sound before = SoundOf("in.wav"), after = With(&IAudioTrack::set_HissReductionEffect, L"in.wav");
    // Hiss must lose more than half its level, while the treble may change by less than 2 percent.
    EXPECT_LT(Rms(after.left), Rms(before.left) / 2);
    EXPECT_LT(Rms(Difference(after.right, before.right)), Rms(before.right) / 50);
}

TEST_F(Effects, ACentredVoiceGoesButAMonoSourceIsNotSilenced)
{
    // The right channel is the left one inverted, so band and voice can be told apart. With L = b
    // + v and R = v - b, half the difference of the channels is b, and the voice v is gone.
    Synthesize("band.wav", "1 sine 220 vol 0.3 remix 1 1v-1");
    Synthesize("voice.wav", "1 sine 880 vol 0.3", "-r 44100 -c 1 -b 16");
    Host("sox -D voice.wav -c 2 centred.wav; sox -D -m -v 1 band.wav -v 1 centred.wav song.wav");
    With(&IAudioTrack::set_VocalReductionEffect, L"song.wav");
    Host("cmp band.wav out.wav");
    // In a mono source both channels are equal and would cancel out entirely, so it must come
    // through unchanged.
    With(&IAudioTrack::set_VocalReductionEffect, L"voice.wav");
    Host("cmp centred.wav out.wav");
}

TEST_F(Effects, LevelingMakesTracksEquallyLoudWithoutClipping)
{
    const auto leveled = [](const std::string& synth) {
        Synthesize("in.wav", synth);
        return With(&IAudioTrack::set_VolumeLevelingEffect, L"in.wav").left;
    };
    // Two sources of very different level must end within 1 percent of each other. The second
    // check rules out reaching that by turning the loud one down to the quiet.
    const double quiet = Rms(leveled("1.5 sine 440 vol 0.02")), loud = Rms(leveled("1.5 square 440 vol 0.9"));
    EXPECT_NEAR(quiet / loud, 1, 0.01);
    EXPECT_GT(quiet, 3000);

    // One short, late beat: the level that the rest asks for would drive it far beyond the full scale.
    const Samples beat = leveled("0.005 sine 100 vol 0.25 pad 2");
    EXPECT_GT(std::ranges::max(beat), 32000);
    EXPECT_GE(std::ranges::min(beat), 0);
    // Silence has no level to raise and must stay silence.
    EXPECT_EQ(Peak(leveled("1 sine 440 vol 0")), 0);
}
