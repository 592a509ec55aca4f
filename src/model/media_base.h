#pragma once

#include "wrappers/wrapped.h"

struct ProjectContext;

/// What data items and tracks have in common.
class CMediaBase : public TWrapped<IMediaBase>
{
public:
    // Without effect unless a class has names.
    STDMETHODIMP get_Name(BSTR*) override { return S_OK; }
    STDMETHODIMP set_Name(BSTR) override { return S_OK; }

    /// The project whose engine handles the item uses; null for an item that belongs to none.
    const ProjectContext* GetProjectHandle() const { return m_pProject; }

protected:
    explicit CMediaBase(const ProjectContext* project) : m_pProject(project) {}

private:
    const ProjectContext* const m_pProject;
};
