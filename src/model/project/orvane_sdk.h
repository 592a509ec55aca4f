#pragma once

#include "model/enumerable_vector.h"
#include "model/project/burn_prj.h"
#include "wrappers/singleton.h"

/// The projects, in the order of their creation.
class CBurnPrjArray final : public CEnumerableVector<CBurnPrj, IBurnPrj>, public TWrapped<IBurnPrjArray>
{
public:
    static constexpr wchar_t kClassName[] = L"BurnPrjArrayClass";
};

/// The root object: makes, lists and deletes projects.
class COrvaneSDK final : public TWrapped<IOrvaneSDK>, public TSingleton<COrvaneSDK>
{
public:
    static constexpr wchar_t kClassName[] = L"OrvaneSDKClass";

    STDMETHODIMP CreateProject(ORVAN_PROJECT_TYPE type, int drive, IBurnPrj** project) override;
    STDMETHODIMP get_Projects(IBurnPrjArray** projects) override { return ReturnInterface(projects, m_projects.get()); }
    STDMETHODIMP DeleteProject(IBurnPrj** project) override;

private:
    // This happens at process exit, when the engines may be gone. Projects that are still open stay as they are.
    void OnDelete() noexcept override { m_projects.release(); }

    Owned<CBurnPrjArray> m_projects = MakeOwned<CBurnPrjArray>();
};
