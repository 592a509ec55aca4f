#include "platform/module.h"

#include "platform/exceptions.h"

#include <atomic>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace
{
std::atomic<long> g_nLocks;
}

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

std::wstring ModulePath(HMODULE module)
{
    for (std::wstring path(MAX_PATH, L'\0');; path.resize(path.size() * 2))
    {
        const DWORD length = GetModuleFileNameW(module, path.data(), path.size());
        if (length == 0)
            ThrowLastError();
        if (length < path.size())
            return path.substr(0, length);
    }
}

std::wstring ModuleFolder()
{
    const std::wstring path = ModulePath();
    return path.substr(0, path.rfind(L'\\') + 1);
}

std::wstring ProgramFileName()
{
    const std::wstring path = ModulePath(nullptr);
    return path.substr(path.rfind(L'\\') + 1);
}

bool IsImplementedHere(const IUnknown* object)
{
    const auto base = reinterpret_cast<uintptr_t>(&__ImageBase);
    const auto headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + __ImageBase.e_lfanew);
    uintptr_t table;
    memcpy(&table, static_cast<const void*>(object), sizeof table);
    return table - base < headers->OptionalHeader.SizeOfImage;
}

void CModuleLock::Lock() { ++g_nLocks; }
void CModuleLock::Unlock() { --g_nLocks; }
long CModuleLock::GetLockCount() { return g_nLocks; }
