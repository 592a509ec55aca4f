#include "wrappers/body.h"

#include "diagnostics/trace.h"

CCallTrace::CCallTrace(const CWrapper& wrapper, const MethodFacts& method) noexcept
    : m_wrapper(wrapper), m_method(method)
{
    Write(L"Enter", kNoDuration);
}

void CCallTrace::Leave() const noexcept { Write(L"Leave", GetTickCount() - m_dwStart); }

void CCallTrace::Write(const wchar_t* event, DWORD duration) const noexcept
{
    Quietly([&] {
        WriteEnterLeaveLine(Format(L"%s %s::%s", event, m_wrapper.Description().interfaceName, m_method.name), 0,
                            duration);
        WriteResourceLine(0);
    });
}

void CCallTrace::WriteResult(HRESULT result) { DumpHResult(L"ReturnedValue", result, kDumpLevel); }

void CCallTrace::WriteFailure(std::wstring_view text) noexcept
{
    Quietly([&] { WriteTraceLine(text, kDumpLevel); });
}
