// The fixture of the audio tests. sox makes the sounds and reads them back; cd-info reads the discs.
#pragma once

#include "engines/kdrAudio.h"
#include "platform/handles.h"
#include "support/sdk_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kRate = 44'100;
constexpr size_t kSector = 2352;

/// One channel of CD audio.
using Samples = std::vector<int16_t>;

struct Sound
{
    Samples left, right;
};

class AudioTest : public SdkTest
{
protected:
    /// Has sox make a file in a format, from what follows its `synth`.
    static void Synthesize(const std::string& file, const std::string& synth,
                           const std::string& format = "-r 44100 -c 2 -b 16");

    /// A file's samples as a disc holds them: filled up to whole sectors.
    static std::string SectorsOf(const std::string& file);
    /// Of a WAV file that must be CD audio.
    static Sound SoundOf(const std::string& file);

    static CComPtr<IMediaTrackArray> Tracks(IUnknown* project)
    {
        return Get(project, &IOrvanePrj::get_MediaTrackArray);
    }

    static HRESULT TryToAdd(IUnknown* project, const std::wstring& file);
    static CComPtr<IAudioTrack> AddTrack(IUnknown* project, const std::wstring& file, const wchar_t* title = L"");
    static std::vector<std::wstring> Titles(IUnknown* project);

    /// Two tracks, one.wav and two.wav, which are made here. The first ends within a sector.
    static CComPtr<IBurnPrj> TwoTracks(int drive = 0, ORVAN_PROJECT_TYPE type = ORVANPROJECT_TYPE_AUDIO);
    static std::string BothTracks() { return SectorsOf("one.wav") + SectorsOf("two.wav"); }

    static CComPtr<IAudioConvertMgr> Converter() { return Get(Devices(), &IBurnDeviceUtil::get_AudioConvertMgr); }

    static std::string CdInfo(const std::string& cueSheet);
};

/// Wine reads the choice of its sound driver, and its names for the devices, from the user's registry, which the tests
/// that run beside this one share and which may choose any driver. So while this object lives, this process alone sees
/// a private key of its own in the place of the user's key, and there Wine finds the driver given here. An empty name
/// chooses none, so that the process has no sound device whatever the machine and its settings have. It must come
/// before the process first asks for a device. The key stays, so that Wine keeps its names for the devices from run to
/// run; no other process reads it.
class CSoundDriverForThisProcess
{
public:
    explicit CSoundDriverForThisProcess(const std::wstring& driver);
    CSoundDriverForThisProcess(const CSoundDriverForThisProcess&) = delete;
    ~CSoundDriverForThisProcess() { RegOverridePredefKey(HKEY_CURRENT_USER, nullptr); }

private:
    CRegKey m_user;
};
