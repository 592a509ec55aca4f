// The properties of a media project.
#include "model/project/orvane_prj.h"

STDMETHODIMP COrvanePrj::get_EstimateRequireSize(ULONGLONG* bytes)
{
    const bool hasData = m_context.IsDataProject(), hasAudio = m_context.IsAudioProject();
    if (!hasData && !hasAudio)
        return E_FAIL;
    return Return(bytes, (hasData ? kdrEstimateSize(Data()) : 0) + (hasAudio ? kdaEstimateSize(Audio()) : 0));
}

STDMETHODIMP COrvanePrj::get_DiscTitle(BSTR* title)
{
    wchar_t wide[MAX_PATH] = {};
    if (m_context.IsAudioProject())
        return kdaGetDiscTitle(Audio(), wide, MAX_PATH) ? ReturnText(title, FieldText(wide)) : E_FAIL;

    char ansi[MAX_PATH] = {};
    if (!m_context.IsDataProject() || !kdrGetVolumeTitle(Data(), ansi, MAX_PATH, wide, MAX_PATH))
        return E_FAIL;
    DWORD fileSystem = 0;
    const bool isUnicode = kdrGetFileSystem(Data(), &fileSystem) && !(fileSystem & FISYS_ISO_ONLY);
    return isUnicode ? ReturnText(title, FieldText(wide)) : ReturnText(title, ToWide(FieldText(ansi)));
}

STDMETHODIMP COrvanePrj::set_DiscTitle(BSTR title)
{
    RETURN_IF_FAILED(m_context.CheckIdle());
    if (!m_context.IsAudioProject())
        return OkOrFail(m_context.IsDataProject() && kdrSetVolumeTitleW(Data(), TextOf(title).data()));

    if (!kdaSetDiscTitle(Audio(), TextOf(title).data()))
        return E_FAIL;
    UpdateSettings([](BurnSettings& settings) { StoreCut(settings.title, ""); });
    return S_OK;
}

STDMETHODIMP COrvanePrj::get_DiscType(ORVAN_DISC_TYPE* type)
{
    int family = 0, size = 0;
    if (m_context.IsDataProject() && !kdrGetDiscType(Data(), &family, &size))
        return E_FAIL;
    return Return(type, ORVAN_DISC_TYPE(family));
}

STDMETHODIMP COrvanePrj::set_DiscType(ORVAN_DISC_TYPE type)
{
    RETURN_IF_FAILED(CheckDataChange());
    return OkOrFail(kdrSetDiscType(Data(), type, DSCTYPE_DVD5));
}

STDMETHODIMP COrvanePrj::get_FileSystem(DWORD* fileSystem)
{
    DWORD flags = 0;
    return m_context.IsDataProject() && kdrGetFileSystem(Data(), &flags) ? Return(fileSystem, flags) : E_FAIL;
}

STDMETHODIMP COrvanePrj::set_FileSystem(DWORD fileSystem)
{
    RETURN_IF_FAILED(CheckDataChange());
    return OkOrFail(kdrSetFileSystem(Data(), fileSystem));
}

STDMETHODIMP COrvanePrj::get_SpanMethod(ORVAN_SPAN_METHOD* method)
{
    return m_context.IsDataProject() ? Return(method, m_spanMethod) : E_FAIL;
}

STDMETHODIMP COrvanePrj::set_SpanMethod(ORVAN_SPAN_METHOD method)
{
    RETURN_IF_FAILED(CheckDataChange());
    m_spanMethod = method;
    return S_OK;
}

STDMETHODIMP COrvanePrj::get_NeedSpanDisc(VARIANT_BOOL* need)
{
    if (!m_context.IsDataProject())
        return E_FAIL;
    // The engine writes 32 bits. Its true reaches the client as 1.
    BOOL answer = FALSE;
    const HRESULT result = kdrNeedSpanDisc(Data(), &answer);
    RETURN_IF_FAILED(result);
    RETURN_IF_FAILED(Return(need, answer != FALSE));
    return result;
}

STDMETHODIMP COrvanePrj::get_NeedDiscs(int* discs)
{
    VARIANT_BOOL spans;
    RETURN_IF_FAILED(get_NeedSpanDisc(&spans));
    if (!spans || !discs)
        return Return(discs, 1);

    const HRESULT result = kdrBeginSpanDisc(Data(), discs, 0, 0, m_spanMethod);
    kdrEndSpanDisc(Data());
    if (result != kCannotSpan)
        return FAILED(result) ? result : S_OK;
    *discs = -1;
    return S_FALSE;
}
