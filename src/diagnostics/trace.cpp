#include "diagnostics/trace.h"

#include "diagnostics/script_text.h"
#include "diagnostics/settings.h"
#include "platform/text.h"

#include <psapi.h>

constexpr size_t kLongestLine = 1023;

void WriteTraceLine(std::wstring_view text, int level)
{
    if (level > DiagSettings::maxTraceLevel)
        return;
    // A file with half a surrogate pair in it is no UTF-16: such a half is written as the recording writes it.
    std::wstring line = std::wstring(level, L'\t') + WithoutLoneSurrogates(text);
    if (line.size() > kLongestLine)
    {
        size_t cut = kLongestLine - 1;
        if (IS_LOW_SURROGATE(line[cut])) // nor may the cut leave half a pair
            --cut;
        line.resize(cut);
        line.push_back(L'\n');
    }
    DiagSettings::WriteTrace(line);
}

void WriteEnterLeaveLine(const std::wstring& text, int level, DWORD duration)
{
    const std::wstring time = ToWide(TimeOfDay());
    WriteTraceLine(duration == kNoDuration
                       ? Format(L"%s  (time: %s)\n", text.c_str(), time.c_str())
                       : Format(L"%s  (time: %s, duration: %.3f)\n", text.c_str(), time.c_str(), duration / 1000.0),
                   level);
}

void WriteResourceLine(int level)
{
    const HANDLE process = GetCurrentProcess();
    PROCESS_MEMORY_COUNTERS counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        return;
    MEMORYSTATUSEX system{};
    system.dwLength = sizeof system;
    GlobalMemoryStatusEx(&system);
    WriteTraceLine(Format(L"  ===> GDI Objects: %d, USER Objects: %d, VM Size(Page File): %Iu bytes, "
                          L"Page File free: %I64d bytes, Mem: %Iu bytes, Mem free: %I64d bytes, "
                          L"Virtual: %I64d bytes, Virtual free: %I64d bytes.\n",
                          GetGuiResources(process, GR_GDIOBJECTS), GetGuiResources(process, GR_USEROBJECTS),
                          counters.PagefileUsage, system.ullAvailPageFile, counters.WorkingSetSize, system.ullAvailPhys,
                          system.ullTotalVirtual - system.ullAvailVirtual, system.ullAvailVirtual),
                   level);
}

void DumpHResult(const wchar_t* name, HRESULT value, int level)
{
    WriteTraceLine(Format(L"%-16s: 0x%08x (%s)\n", name, value, SystemMessage(value).c_str()), level);
}
