#include "model/project/orvane_sdk.h"

#include "model/copy/copy_disc_prj.h"
#include "model/project/orvane_prj.h"

STDMETHODIMP COrvaneSDK::CreateProject(ORVAN_PROJECT_TYPE type, int drive, IBurnPrj** project)
{
    if (!project)
        return E_POINTER;
    SetAddEncryptMode(IsSecuredType(type));
    if (unsigned(type) > ORVANPROJECT_TYPE_DISC_COPY)
        return E_FAIL;

    Owned<CBurnPrj> made;
    if (type == ORVANPROJECT_TYPE_DISC_COPY)
        made = MakeOwned<CCopyDiscPrj>();
    else
        made = MakeOwned<COrvanePrj>(type, drive);
    const auto pin = PinOf(made.get()); // once it is listed, another thread may delete it
    return ReturnInterface(project, m_projects->Append(std::move(made)));
}

STDMETHODIMP COrvaneSDK::DeleteProject(IBurnPrj** project)
{
    if (!project)
        return E_POINTER;
    CBurnPrj* doomed = ImplCast<CBurnPrj>(*project);
    if (!doomed || !doomed->Context().Enter(ProjectContext::Phase::Deleted))
        return E_FAIL;
    Consume(project);
    m_projects->Take(doomed);
    return S_OK;
}
