#include "model/copy/copy_disc_prj.h"

#include "engines/KDDEVMGR.h"

void CCopyDiscPrj::ForgetSource()
{
    m_job.sourceDrive = 0;
    m_job.sourceIsFolder = m_job.sourceIsImage = false;
    StoreCut(m_job.sourcePath, "");
}

STDMETHODIMP CCopyDiscPrj::set_SourceDrive(int drive)
{
    RETURN_IF_FAILED(m_context.CheckIdle());
    if (kdsGetDeviceIndex(drive) == -1)
        return E_FAIL;
    ForgetSource();
    m_job.sourceDrive = drive;
    return S_OK;
}

HRESULT CCopyDiscPrj::SetSourcePath(const wchar_t* path, bool CopyJob::*kind)
{
    RETURN_IF_FAILED(m_context.CheckIdle());
    // A path that cannot be converted still drops the earlier one.
    EnginePath converted = {};
    const bool usable = WideToEngineAnsiPath(path, converted);
    if (usable)
        ForgetSource();
    StoreCut(m_job.sourcePath, converted);
    m_job.*kind = usable;
    return OkOrFail(usable);
}

STDMETHODIMP CCopyDiscPrj::set_SourceImage(BSTR path)
{
    RETURN_IF_FAILED(SetSourcePath(path, &CopyJob::sourceIsImage));
    return m_burnMgr->set_DirectBurn(VARIANT_TRUE);
}

// Only a disc can be measured. The size is written also on failure.
STDMETHODIMP CCopyDiscPrj::get_EstimateRequireSize(ULONGLONG* bytes)
{
    DWORD total = 0, free = 0, blocks = 0, blockSize = 0;
    const bool measured = kdsGetDiscSpace(kdsGetDeviceIndex(m_job.sourceDrive), &total, &free, &blocks, &blockSize);
    RETURN_IF_FAILED(Return(bytes, ULONGLONG(blocks) * blockSize));
    return OkOrFail(measured);
}
