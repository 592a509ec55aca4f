/*
 * Runs command-line tools to make sounds, read samples back and print what is on a disc, and
 * builds the projects that the tests burn. A test usually makes its sources with Synthesize, adds
 * them with AddTrack or TwoTracks, and compares the result with what SectorsOf or SoundOf reads.
 * The helpers pass data through files with fixed names, such as sectors.raw, which the next call
 * overwrites. The sound driver class is separate: it redirects the user's registry key for this
 * process.
 */
#include "audio_test.h"

#include <cstring>

// The format options stand before the file and so describe the output, whose type sox takes from
// the extension. Further effects, such as vol or pad, can follow in synth.
void AudioTest::Synthesize(const std::string& file, const std::string& synth, const std::string& format)
{
    // The same noise in every run, and no dither.
    Host("sox -R -D -r 44100 -n " + format + ' ' + file + " synth " + synth);
}

std::string AudioTest::SectorsOf(const std::string& file)
{
    // The size argument becomes %2352, which has truncate round the length up to a multiple of a
    // sector, filling with zeros, which are silence. A file that already ends on a sector stays as
    // it is.
    Host(Format("sox %s -t raw sectors.raw && truncate -s %%%u sectors.raw", file.c_str(), kSector));
    return ReadBytes(L"sectors.raw");
}

Sound AudioTest::SoundOf(const std::string& file)
{
    // Type, rate, channels and bits per sample: the memcpy below relies on 16-bit samples.
    EXPECT_EQ(Host("for what in t r c b; do soxi -$what " + file + "; done"), "wav\n44100\n2\n16\n");
    // Each call overwrites channel.raw but has copied its samples out before the next one starts.
    const auto channel = [&](int number) {
        Host(Format("sox -D %s -t raw channel.raw remix %d", file.c_str(), number));
        const std::string bytes = ReadBytes(L"channel.raw");
        Samples samples(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), bytes.size());
        return samples;
    };
    return {channel(1), channel(2)};
}

// Hands the result back unchecked, for tests that expect a refusal; the track and its index are
// dropped.
HRESULT AudioTest::TryToAdd(IUnknown* project, const std::wstring& file)
{
    CComPtr<IMediaTrack> track;
    int index;
    return Tracks(project)->CreateMediaTrack(Text(file), track.Put(), &index);
}

CComPtr<IAudioTrack> AudioTest::AddTrack(IUnknown* project, const std::wstring& file, const wchar_t* title)
{
    CComPtr<IMediaTrack> track;
    // Starts at -1, so that an index left unset cannot pass for the first track.
    int index = -1;
    Require(Tracks(project)->CreateMediaTrack(Text(file), track.Put(), &index));
    EXPECT_EQ(Get(Tracks(project), &IMediaTrackArray::GetMediaTrack, index), track);
    Require(track.As<IAudioTrack>()->set_CDTextTitleName(Text(title)));
    return track.As<IAudioTrack>();
}

std::vector<std::wstring> AudioTest::Titles(IUnknown* project)
{
    std::vector<std::wstring> titles;
    for (const auto& track : Items(Tracks(project)))
        titles.push_back(Get(track, &IAudioTrack::get_CDTextTitleName));
    return titles;
}

CComPtr<IBurnPrj> AudioTest::TwoTracks(int drive, ORVAN_PROJECT_TYPE type)
{
    // Each channel gets a signal of its own, so swapped or merged channels would change the
    // samples. At 75 sectors a second this file ends 0.375 of the way into its 301st sector.
    Synthesize("one.wav", "4.005 whitenoise pinknoise");
    Synthesize("two.wav", "5 sine 440 sine 660");
    const CComPtr<IBurnPrj> project = NewProject(type, drive);
    AddTrack(project, L"one.wav", L"One");
    AddTrack(project, L"two.wav", L"Two");
    return project;
}

std::string AudioTest::CdInfo(const std::string& cueSheet)
{
    // Squeezing the spaces frees the expected texts from the column widths of cd-info; tabs and
    // line breaks stay.
    return Host("cd-info --no-device-info --no-header --iso9660 --cue-file " + cueSheet + " | tr -s ' '");
}

CSoundDriverForThisProcess::CSoundDriverForThisProcess(const std::wstring& driver)
{
    // Each driver name has its own key, so processes that choose different drivers do not
    // overwrite each other's choice.
    const std::wstring user = L"Software\\TQ_OrvaneSDK tests\\Sound driver " + (driver.empty() ? L"none" : driver);
    CRegKey drivers;
    Require(HRESULT_FROM_WIN32(RegCreateKeyExW(HKEY_CURRENT_USER, user.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               m_user.Put(), nullptr)));
    Require(HRESULT_FROM_WIN32(RegCreateKeyExW(m_user.Get(), L"Software\\Wine\\Drivers", 0, nullptr, 0, KEY_ALL_ACCESS,
                                               nullptr, drivers.Put(), nullptr)));
    // The size of a REG_SZ value is in bytes and counts the terminating null, so an empty name
    // still writes one character.
    const auto bytes = static_cast<DWORD>((driver.size() + 1) * sizeof(wchar_t));
    Require(HRESULT_FROM_WIN32(
        RegSetValueExW(drivers.Get(), L"Audio", 0, REG_SZ, reinterpret_cast<const BYTE*>(driver.c_str()), bytes)));
    // Comes last, because the calls above must still reach the real user's key. The destructor
    // lifts the redirection before m_user is closed.
    Require(HRESULT_FROM_WIN32(RegOverridePredefKey(HKEY_CURRENT_USER, m_user.Get())));
}
