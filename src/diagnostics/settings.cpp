#include "diagnostics/settings.h"

#include "diagnostics/script_text.h"
#include "platform/exceptions.h"
#include "platform/module.h"
#include "platform/text.h"

namespace
{
constexpr size_t kExtensionLength = 4; // with its point

std::wstring WithoutExtension(const std::wstring& name)
{
    return name.substr(0, name.size() - std::min(name.size(), kExtensionLength));
}

std::wstring Replaced(std::wstring_view text, std::wstring_view from, std::wstring_view to)
{
    std::wstring result;
    for (size_t found; (found = text.find(from)) != text.npos; text.remove_prefix(found + from.size()))
        result.append(text.substr(0, found)).append(to);
    return result.append(text);
}

std::wstring FillPlaceholders(std::wstring name, const SYSTEMTIME& time)
{
    name = Replaced(name, L"%ProcName%", WithoutExtension(ProgramFileName()));
    name = Replaced(name, L"%ProcId%", Format(L"%u", GetCurrentProcessId()));
    return Replaced(name, L"%Time%",
                    Format(L"%04d-%02d-%02d-%02d-%02d-%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                           time.wMinute, time.wSecond));
}

void Append(const CHandle& file, std::wstring_view text)
{
    DWORD written;
    WriteFile(file.Get(), text.data(), text.size() * sizeof(wchar_t), &written, nullptr);
}

/// Answers whether the section switches its output on.
bool ReadSection(const std::wstring& settingsPath, const wchar_t* section, const SYSTEMTIME& startTime,
                 bool& toDebugger, CDiagFile& file)
{
    if (GetPrivateProfileIntW(section, L"Enable", 0, settingsPath.c_str()) == 0)
        return false;
    toDebugger = GetPrivateProfileIntW(section, L"Output2Debugger", 0, settingsPath.c_str()) != 0;

    wchar_t name[1024];
    GetPrivateProfileStringW(section, L"FileName", L"", name, std::size(name), settingsPath.c_str());
    file.Open(FillPlaceholders(name, startTime));
    return true;
}

void WriteOutput(CDiagFile& file, bool toDebugger, std::wstring_view text) noexcept
{
    Quietly([&] {
        file.Write(text);
        if (toDebugger)
            OutputDebugStringW(std::wstring(text).c_str());
    });
}
} // namespace

void CDiagFile::Open(const std::wstring& name)
{
    m_file =
        CHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (m_file)
        Append(m_file, L"\uFEFF");
}

void CDiagFile::Write(std::wstring_view text)
{
    if (!m_file)
        return;
    const std::wstring lines = Replaced(text, L"\n", L"\r\n");
    const std::lock_guard lock(m_lock);
    Append(m_file, lines);
}

void DiagSettings::WriteRecording(std::wstring_view text) noexcept
{
    WriteOutput(recordingFile, recordingToDebugger, text);
}

void DiagSettings::WriteTrace(std::wstring_view text) noexcept { WriteOutput(traceFile, traceToDebugger, text); }

void DiagSettings::Load() noexcept
{
    Quietly([] {
        SYSTEMTIME now;
        GetSystemTime(&now);
        const std::wstring module = WithoutExtension(ModulePath());
        const std::wstring settingsPath = module + L".ini";

        recordingEnabled = ReadSection(settingsPath, L"InterfaceRecording", now, recordingToDebugger, recordingFile);
        if (recordingEnabled)
            WriteRecording(L"[Reflection.Assembly]::LoadFile(" + ScriptString((module + L"Lib.dll").c_str()) + L")\n");
        traceEnabled = ReadSection(settingsPath, L"ParamDump", now, traceToDebugger, traceFile);
    });
}
