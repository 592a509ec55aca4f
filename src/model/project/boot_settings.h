#pragma once

#include "model/project/project_context.h"
#include "wrappers/wrapped.h"

/// The boot settings of a project that holds data and no audio.
class CBootableInfo : public TWrapped<IBootableInfo>
{
public:
    STDMETHODIMP get_Bootable(VARIANT_BOOL* bootable) final;
    STDMETHODIMP set_Bootable(VARIANT_BOOL bootable) final;
    STDMETHODIMP get_BootImageFile(BSTR* path) final;
    STDMETHODIMP set_BootImageFile(BSTR path) final;

protected:
    explicit CBootableInfo(const ProjectContext& project) : m_project(project) {}

private:
    bool CanBoot() const { return m_project.data && !m_project.IsAudioProject(); }
    HRESULT ReadSettings(BurnSettings& settings) const;

    const ProjectContext& m_project;
};
