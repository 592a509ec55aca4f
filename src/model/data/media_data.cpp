#include "model/data/media_data.h"

#include "model/data/media_data_folder.h"

STDMETHODIMP CMediaData::set_Name(BSTR name) { return m_pParent ? m_pParent->RenameChild(*this, name) : E_FAIL; }

void CMediaDataFile::SetFilePath(std::wstring_view path)
{
    m_ownPath = path;
    Record().fileText = m_ownPath.c_str();
}
