#include "engines/K32VIDEO.h"

#include "K32VIDEO/preview.h"
#include "platform/exceptions.h"
#include "platform/lock.h"
#include "platform/text.h"
#include "sound/cd_audio.h"

#include <TQ_OrvaneSDK.h>

namespace
{
/// WAV comes first, so that a record in which no format was ever chosen means it too.
constexpr int kWavIndex = 0, kNoIndex = -1;
constexpr WORD kAudioDataTrack = 2;

// The one preview and the record that it was begun on. A preview that runs at process exit is left to the system.
constinit CLock g_previewLock;
constinit CPreview* g_pPreview = nullptr;
constinit const MediaFileInfo* g_pPreviewed = nullptr;

/// Needs the lock.
void SetPreview(const MediaFileInfo* info, CPreview* preview)
{
    delete std::exchange(g_pPreview, preview);
    g_pPreviewed = info;
}

template <class Action>
int WithPreview(const MediaFileInfo* info, Action action)
{
    const std::lock_guard lock(g_previewLock);
    return g_pPreview && info == g_pPreviewed && SUCCEEDED(Guarded(action));
}

std::wstring PathOf(const MediaFileInfo& info) { return ToWide(FieldText(info.path)); }
} // namespace

BOOL kVideoInit2(VideoStartup* startup) { return startup && startup->size == sizeof *startup; }

void kVideoExit() {}

int kVideoGetFileInfo(MediaFileInfo* info)
{
    return SUCCEEDED(Guarded([&] {
        const SoundLayout layout = CSoundFile(PathOf(*info)).Layout();
        info->timeBase = layout.rate;
        info->start = 0;
        info->end = layout.frames;
        return S_OK;
    }));
}

void kVideoFreeFileInfo(MediaFileInfo* info) { kVideoPlayEnd(info, 0); }

int kVideoPlayBegin(MediaFileInfo* info, HWND render, HWND notify, int)
{
    return SUCCEEDED(Guarded([&] {
        const std::lock_guard lock(g_previewLock);
        SetPreview(info, new CPreview(PathOf(*info), render, notify));
        return S_OK;
    }));
}

int kVideoPlayAction(MediaFileInfo* info, PlayAction action, UINT_PTR first, DWORD end, DWORD position, int)
{
    return WithPreview(info, [&] {
        switch (action)
        {
        case PlayAction::Play:
            g_pPreview->Play(std::max<DWORD>(first, position), end);
            return S_OK;
        case PlayAction::Stop:
        case PlayAction::Pause:
            g_pPreview->Halt();
            return S_OK;
        case PlayAction::GetPosition:
            *reinterpret_cast<DWORD*>(first) = g_pPreview->Position();
            return S_OK;
        }
        return E_INVALIDARG;
    });
}

int kVideoPlayEnd(MediaFileInfo* info, int)
{
    return WithPreview(info, [] {
        SetPreview(nullptr, nullptr);
        return S_OK;
    });
}

int kVideoGetFormatIndex(int format) { return format == ORVAN_KVSIG_WAVE ? kWavIndex : kNoIndex; }

int kVideoGetSaveFileInfo(SaveFileInfo* info)
{
    if (info->formatIndex != kWavIndex)
        return 0;
    info->audioCodecId = WAVE_FORMAT_PCM;
    info->dataTrack = kAudioDataTrack;
    return 1;
}

int kVideoEstimateFileSize(SaveFileInfo* info, double* size)
{
    if (!size)
        return 0;
    *size = sizeof(WavHeader) + double(info->totalSamples) * sizeof(CdFrame);
    return 1;
}
