#pragma once

#include "engines/kdrAudio.h"
#include "model/audio/save_data.h"

/// Converts an audio file or a project's track into a file.
class CAudioConvertMgr final : public TWrapped<IAudioConvertMgr>
{
public:
    static constexpr wchar_t kClassName[] = L"AudioConvertMgrClass";

    /// Progress and questions go to the callback.
    explicit CAudioConvertMgr(IKDRCallBackEx& callback) : m_callback(callback) {}

    STDMETHODIMP ConvertFile(BSTR source, BSTR target) override;
    STDMETHODIMP ConvertToFile(IMediaBase* track, BSTR target) override;
    STDMETHODIMP get_SaveData(ISaveData** saveData) override { return ReturnInterface(saveData, m_saveData.get()); }

private:
    void OnDelete() noexcept override { m_saveData.reset(); }

    HRESULT Convert(const TrackRecord& record, BSTR target);

    IKDRCallBackEx& m_callback;
    Owned<CSaveData> m_saveData = MakeOwned<CSaveData>();
};
