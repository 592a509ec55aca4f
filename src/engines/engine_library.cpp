#include "engines/engine_library.h"

#include "platform/exceptions.h"
#include "platform/module.h"

HMODULE CEngineLibrary::Load()
{
    if (!m_hModule)
    {
        // By full path: a library of the same name elsewhere on the search path must never be taken for ours.
        const std::wstring path = ModuleFolder() + m_pszName;
        const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!module)
        {
            // A failed start-up reaches the client as E_OUTOFMEMORY, so this line is the only hint at the cause.
            const HRESULT failure = LastErrorResult();
            OutputDebugStringW((L"ORVANESDK cannot load " + path + L'\n').c_str());
            throw CException(failure);
        }
        m_hModule = module;
    }
    return m_hModule;
}

void* CEngineLibrary::Find(const char* function)
{
    void* const address = FindOptional(function);
    if (!address)
        ThrowLastError();
    return address;
}

void* CEngineLibrary::FindOptional(const char* function)
{
    return reinterpret_cast<void*>(GetProcAddress(Load(), function));
}
