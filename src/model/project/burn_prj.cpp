#include "model/project/burn_prj.h"

CBurnPrj::CBurnPrj(ORVAN_PROJECT_TYPE type) : m_context{type}, m_burnMgr(MakeOwned<CBurnMgr>(*this)) {}

void CBurnPrj::OnDelete() noexcept
{
    m_context.data.Reset();
    m_context.audio.Reset();
    m_burnMgr.reset();
}

int CBurnPrj::DriveOrNone()
{
    int drive = 0;
    GetDrive(drive);
    return drive;
}
