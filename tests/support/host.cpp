#include "support/host.h"

#include "platform/text.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace
{
template <class Signature>
Signature* WineFunction(const wchar_t* module, const char* name)
{
    const auto address = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(module), name));
    if (!address)
        throw std::runtime_error("the tests need Wine, to run Linux tools");
    return reinterpret_cast<Signature*>(address);
}

std::string HostPath(const std::wstring& path)
{
    char* const converted = WineFunction<char*(const wchar_t*)>(L"kernel32", "wine_get_unix_file_name")(path.c_str());
    const std::string result = converted;
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}
} // namespace

HostResult RunOnHost(const std::string& command)
{
    const std::wstring log = FullPath(Format(L"host-%u.log", GetCurrentThreadId()));
    const std::string folder = HostPath(FullPath(L".")), hostLog = HostPath(log);
    const std::string script =
        "exec </dev/null >\"$2\" 2>&1; cd -P \"$1\" || exit; unset LD_LIBRARY_PATH; SOURCE=$3; set -o pipefail\n" +
        command;
    const char* const arguments[] = {"/bin/bash",     "-c",       script.c_str(), "host", folder.c_str(),
                                     hostLog.c_str(), SOURCE_DIR, nullptr};
    const auto spawn = WineFunction<int __stdcall(const char* const*, int)>(L"ntdll", "__wine_unix_spawnvp");

    const HostResult result{spawn(arguments, true), ReadBytes(log)};
    DeleteFileW(log.c_str());
    return result;
}

std::string Host(const std::string& command)
{
    const HostResult result = RunOnHost(command);
    EXPECT_EQ(result.status, 0) << command << '\n' << result.output;
    return result.output;
}
