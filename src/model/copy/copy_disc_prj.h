#pragma once

#include "engines/kDiscDup.h"
#include "model/project/burn_prj.h"

/// Copies a disc, a folder or an image to a disc or an image. It has no engine project: it gathers one job record.
class CCopyDiscPrj final : public CBurnPrj, public TWrapped<ICopyDiscPrj>
{
public:
    static constexpr wchar_t kClassName[] = L"CopyDiscPrjClass";

    CCopyDiscPrj() : CBurnPrj(ORVANPROJECT_TYPE_DISC_COPY) { m_job.size = sizeof m_job; }

    STDMETHODIMP get_EstimateRequireSize(ULONGLONG* bytes) override;

    // The source that was set last counts. Both path getters tell its path, whatever its kind.
    STDMETHODIMP get_SourceDrive(int* drive) override { return Return(drive, m_job.sourceDrive); }
    STDMETHODIMP get_SourceFolder(BSTR* path) override { return ReturnText(path, ToWide(m_job.sourcePath)); }
    STDMETHODIMP get_SourceImage(BSTR* path) override { return get_SourceFolder(path); }
    STDMETHODIMP set_SourceDrive(int drive) override;
    STDMETHODIMP set_SourceFolder(BSTR path) override { return SetSourcePath(path, &CopyJob::sourceIsFolder); }
    STDMETHODIMP set_SourceImage(BSTR path) override;

    STDMETHODIMP get_ReadSpeed(int* speed) override { return Return(speed, m_job.readSpeed); }
    STDMETHODIMP set_ReadSpeed(int speed) override { return Store(m_job.readSpeed, speed); }
    STDMETHODIMP set_MinusVR2Video(VARIANT_BOOL on) override { return Store(m_job.minusVrToVideo, IsTrue(on)); }
    STDMETHODIMP set_PlusVR2Video(VARIANT_BOOL on) override { return Store(m_job.plusVrToVideo, IsTrue(on)); }

    HRESULT GetSettings(BurnSettings& settings) override { return Return(&settings, m_settings); }
    HRESULT SetSettings(BurnSettings settings) override { return Return(&m_settings, settings); }
    HRESULT GetDrive(int& drive) override { return Return(&drive, m_job.targetDrive); }
    HRESULT SetDrive(int drive) override { return Return(&m_job.targetDrive, drive); }
    EnginePath* ImagePath() override { return &m_job.imagePath; }

    // copy_execution.cpp
    HRESULT DoBurn(VARIANT_BOOL createThread) override;
    HRESULT InitializeSteps(IKDRCallBackEx& callback) override;

private:
    template <class T>
    HRESULT Store(T& field, T value)
    {
        RETURN_IF_FAILED(m_context.CheckIdle());
        return Return(&field, value);
    }

    HRESULT SetSourcePath(const wchar_t* path, bool CopyJob::*kind);
    /// Those of the source and the target drive.
    void LockDoors(BOOL lock) const;
    void ForgetSource();

    BurnSettings m_settings = {};
    CopyJob m_job = {};
};
