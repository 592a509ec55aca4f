#include "support/debug_output.h"

#include "platform/lock.h"
#include "platform/text.h"

#include <utility>

namespace
{
constexpr DWORD kNarrowText = 0x40010006;
constexpr DWORD kWideText = 0x4001000A;

CLock g_lock;
std::string g_text;

LONG CALLBACK Collect(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != kNarrowText && record.ExceptionCode != kWideText)
        return EXCEPTION_CONTINUE_SEARCH;
    const ULONG_PTR text = record.ExceptionInformation[1];
    const std::lock_guard lock(g_lock);
    g_text += record.ExceptionCode == kWideText ? ToAnsi(reinterpret_cast<const wchar_t*>(text), CP_UTF8)
                                                : reinterpret_cast<const char*>(text);
    return EXCEPTION_CONTINUE_EXECUTION;
}
} // namespace

DebugOutput::DebugOutput() : m_handler(AddVectoredExceptionHandler(TRUE, Collect)) {}

DebugOutput::~DebugOutput()
{
    RemoveVectoredExceptionHandler(m_handler);
    Take();
}

std::string DebugOutput::Take()
{
    const std::lock_guard lock(g_lock);
    return std::exchange(g_text, {});
}
