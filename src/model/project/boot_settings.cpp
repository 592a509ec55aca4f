#include "model/project/boot_settings.h"

HRESULT CBootableInfo::ReadSettings(BurnSettings& settings) const
{
    settings = {};
    return OkOrFail(CanBoot() && kdrGetProjectSettings(m_project.data.Get(), &settings));
}

STDMETHODIMP CBootableInfo::get_Bootable(VARIANT_BOOL* bootable)
{
    BurnSettings settings;
    RETURN_IF_FAILED(ReadSettings(settings));
    return Return(bootable, ToVariantBool(settings.bootable));
}

STDMETHODIMP CBootableInfo::set_Bootable(VARIANT_BOOL bootable)
{
    RETURN_IF_FAILED(m_project.CheckIdle());
    BurnSettings settings;
    RETURN_IF_FAILED(ReadSettings(settings));
    settings.bootable = IsTrue(bootable);
    return OkOrFail(kdrSetProjectSettings(m_project.data.Get(), &settings));
}

STDMETHODIMP CBootableInfo::get_BootImageFile(BSTR* path)
{
    BurnSettings settings;
    RETURN_IF_FAILED(ReadSettings(settings));
    return ReturnText(path, ToWide(FieldText(settings.bootImage)));
}

STDMETHODIMP CBootableInfo::set_BootImageFile(BSTR path)
{
    RETURN_IF_FAILED(m_project.CheckIdle());
    return OkOrFail(CanBoot() && kdrSetBootImage(m_project.data.Get(), ToAnsi(TextOf(path)).c_str()));
}
