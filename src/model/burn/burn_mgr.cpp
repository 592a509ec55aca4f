#include "model/burn/burn_mgr.h"

#include "engines/KDDEVMGR.h"
#include "model/project/burn_prj.h"

STDMETHODIMP CBurnMgr::Burn(VARIANT_BOOL createThread)
{
    ProjectContext& project = m_pOwner->Context();
    if (!project.Enter(ProjectContext::Phase::Burning))
        return E_FAIL;
    const ScopeExit end([&] { project.phase = ProjectContext::Phase::Idle; });

    HRESULT result = E_FAIL; // also the answer to any exception
    Quietly([&] {
        const int drive = m_pOwner->DriveOrNone();
        if (const HRESULT reservation = drive > 0 ? kdsLockDevice(drive, kReserveBurner) : S_OK; FAILED(reservation))
        {
            result = reservation;
            return;
        }
        const ScopeExit release([&] {
            if (drive > 0)
                kdsLockDevice(drive, kReleaseBurner);
        });
        result = m_pOwner->DoBurn(createThread);
    });
    return result;
}

void CBurnMgr::ReinitSteps() { m_pOwner->InitializeSteps(m_callback); }

HRESULT CBurnMgr::GetSettings(Settings& settings) { return m_pOwner->GetSettings(settings); }

HRESULT CBurnMgr::Store(int Settings::*field, int value)
{
    RETURN_IF_FAILED(m_pOwner->Context().CheckIdle());
    return m_pOwner->UpdateSettings([&](Settings& settings) { settings.*field = value; });
}

STDMETHODIMP CBurnMgr::get_BurnDrive(int* drive) { return drive ? m_pOwner->GetDrive(*drive) : E_POINTER; }

STDMETHODIMP CBurnMgr::set_BurnDrive(int drive)
{
    RETURN_IF_FAILED(m_pOwner->Context().CheckIdle());
    const HRESULT result = m_pOwner->SetDrive(drive);
    if (SUCCEEDED(result) && drive > 0)
        set_ImagePath(nullptr);
    return result;
}

STDMETHODIMP CBurnMgr::set_ImagePath(BSTR path)
{
    RETURN_IF_FAILED(m_pOwner->Context().CheckIdle());
    EnginePath* imagePath = m_pOwner->ImagePath();
    if (!imagePath || !StoreWhole(*imagePath, ToAnsi(TextOf(path))))
        return E_FAIL;
    if (!TextOf(path).empty())
        set_BurnDrive(0);
    return S_OK;
}

STDMETHODIMP CBurnMgr::get_WorkingFolder(BSTR* path)
{
    const char* folder = kdrGetWorkingFolder();
    return folder ? ReturnText(path, ToWide(folder)) : Return(path, nullptr);
}

STDMETHODIMP CBurnMgr::set_WorkingFolder(BSTR path)
{
    RETURN_IF_FAILED(m_pOwner->Context().CheckIdle());
    const std::string folder = ToAnsi(TextOf(path));
    return OkOrFail(kdrSetWorkingFolder(folder.c_str()) && kdaSetWorkingFolder(folder.c_str()));
}
