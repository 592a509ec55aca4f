#include "model/audio/save_data.h"

constexpr WORD kAudioOnly = 2;

const SaveFileInfo& CSaveData::ForAudioConversion()
{
    m_info.converting = 1;
    m_info.dataTrack = kAudioOnly;
    return m_info;
}

STDMETHODIMP CSaveData::put_FileFormat(ORVAN_VIO_FILEFORMAT format)
{
    m_info.formatIndex = kVideoGetFormatIndex(format);
    return OkOrFail(kVideoGetSaveFileInfo(&m_info) > 0);
}

STDMETHODIMP CSaveData::get_EstimateFileSize(double* size)
{
    double unwanted;
    return OkOrFail(kVideoEstimateFileSize(&m_info, size ? size : &unwanted) > 0);
}

STDMETHODIMP CSaveData::get_SaveName(BSTR* name)
{
    return name ? ReturnText(name, ToWide(FieldText(m_info.saveName))) : S_OK;
}

STDMETHODIMP CSaveData::put_SaveName(BSTR name) { return OkOrFail(StoreWhole(m_info.saveName, ToAnsi(TextOf(name)))); }
