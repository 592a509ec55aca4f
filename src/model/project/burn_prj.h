#pragma once

#include "engines/engine_text.h"
#include "model/burn/burn_mgr.h"
#include "model/project/project_context.h"

/// What every project is to the root object and to its burn manager.
class CBurnPrj : public TWrapped<IBurnPrj>
{
public:
    STDMETHODIMP get_BurnMgr(IBurnMgr** manager) override { return ReturnInterface(manager, m_burnMgr.get()); }
    STDMETHODIMP get_ProjectType(ORVAN_PROJECT_TYPE* type) override { return Return(type, m_context.type); }
    STDMETHODIMP get_BurnAvailable(VARIANT_BOOL*) override { return S_OK; } // without effect

    ProjectContext& Context() { return m_context; }

    virtual HRESULT DoBurn(VARIANT_BOOL createThread) = 0;
    virtual HRESULT InitializeSteps(IKDRCallBackEx& callback) = 0;
    virtual HRESULT GetSettings(BurnSettings& settings) = 0;
    virtual HRESULT SetSettings(BurnSettings settings) = 0;
    virtual HRESULT GetDrive(int& drive) = 0;
    virtual HRESULT SetDrive(int drive) = 0;

    /// The image file that takes the place of a drive. Null for a project that cannot be written to one.
    virtual EnginePath* ImagePath() = 0;

    /// Reads the settings, changes them and writes them back.
    template <class Change>
    HRESULT UpdateSettings(Change change)
    {
        BurnSettings settings;
        RETURN_IF_FAILED(GetSettings(settings));
        change(settings);
        return SetSettings(settings);
    }

    /// 0 when there is none.
    int DriveOrNone();

protected:
    explicit CBurnPrj(ORVAN_PROJECT_TYPE type);

    void OnDelete() noexcept override;

    ProjectContext m_context;
    Owned<CBurnMgr> m_burnMgr;
};
