#pragma once

#include "engines/K32VIDEO.h"
#include "wrappers/wrapped.h"

/// The output settings of conversions. Its getters pass over a null out-pointer.
class CSaveData final : public TWrapped<ISaveData>
{
public:
    static constexpr wchar_t kClassName[] = L"SaveDataClass";

    /// The settings, marked for a conversion of audio alone.
    const SaveFileInfo& ForAudioConversion();

    STDMETHODIMP put_FileFormat(ORVAN_VIO_FILEFORMAT format) override;
    STDMETHODIMP get_EstimateFileSize(double* size) override;
    STDMETHODIMP get_SaveName(BSTR* name) override;
    STDMETHODIMP put_SaveName(BSTR name) override;

    STDMETHODIMP get_AudioCodecID(DWORD* value) override { return Tell(value, m_info.audioCodecId); }
    STDMETHODIMP get_DataTrack(DWORD* value) override { return Tell(value, m_info.dataTrack); }
    STDMETHODIMP get_DisplayRatio(DWORD* value) override { return Tell(value, m_info.displayRatio); }
    STDMETHODIMP get_FrameRate(DWORD* value) override { return Tell(value, m_info.frameRate); }
    STDMETHODIMP get_Height(DWORD* value) override { return Tell(value, m_info.height); }
    STDMETHODIMP get_TotalFrames(DWORD* value) override { return Tell(value, m_info.totalFrames); }
    STDMETHODIMP get_TotalSamples(DWORD* value) override { return Tell(value, m_info.totalSamples); }
    STDMETHODIMP get_Width(DWORD* value) override { return Tell(value, m_info.width); }

    STDMETHODIMP put_AudioCodecID(DWORD value) override { return Return(&m_info.audioCodecId, value); }
    STDMETHODIMP put_DataTrack(DWORD value) override { return Return(&m_info.dataTrack, LOWORD(value)); }
    STDMETHODIMP put_DisplayRatio(DWORD value) override { return Return(&m_info.displayRatio, value); }
    STDMETHODIMP put_FrameRate(DWORD value) override { return Return(&m_info.frameRate, value); }
    STDMETHODIMP put_Height(DWORD value) override { return Return(&m_info.height, LOWORD(value)); }
    STDMETHODIMP put_TotalFrames(DWORD value) override { return Return(&m_info.totalFrames, value); }
    STDMETHODIMP put_TotalSamples(DWORD value) override { return Return(&m_info.totalSamples, value); }
    STDMETHODIMP put_Width(DWORD value) override { return Return(&m_info.width, LOWORD(value)); }

    STDMETHODIMP get_FileFormat(ORVAN_VIO_FILEFORMAT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_SettingBuffer(IMpegPublicOption**) override { return E_NOTIMPL; }
    STDMETHODIMP put_SettingBuffer(IMpegPublicOption*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Property(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Description(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_VideoData(IVideoData*) override { return E_NOTIMPL; }
    STDMETHODIMP Compare(ISaveData*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP CompareAudioSetting(ISaveData*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP CompareVideoSetting(ISaveData*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP Duplicate(ISaveData**) override { return E_NOTIMPL; }
    STDMETHODIMP FreeFileInfo() override { return E_NOTIMPL; }
    STDMETHODIMP GetFileInfo() override { return E_NOTIMPL; }
    STDMETHODIMP SetEscape(int, int, IMpegPublicOption*) override { return E_NOTIMPL; }

private:
    static HRESULT Tell(DWORD* out, DWORD value) { return out ? Return(out, value) : S_OK; }

    SaveFileInfo m_info = {};
};
