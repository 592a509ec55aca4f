// How the engine libraries are declared and loaded.
//
// An engine's header lists each function once. For the engine itself a line declares a C export; for everyone else
// it defines an object of the same name that finds the function at its first call. Conventions of all engines:
// an HRESULT is a status, a BOOL is 0 for a refusal, `char` text is in the ANSI code page, a `drive` is the character
// code of a drive letter (0 for none), an `index` is the device manager's own number, and no exception passes in
// either direction.
#pragma once

#include <windows.h>

#include <atomic>

/// An engine DLL in this module's folder. Once loaded it stays.
class CEngineLibrary
{
public:
    explicit constexpr CEngineLibrary(const wchar_t* name) : m_pszName(name) {}

    /// Both throw a CException when the library or the function is missing.
    HMODULE Load();
    void* Find(const char* function);
    /// Answers nullptr for a function that the library does not export. A missing library still throws.
    void* FindOptional(const char* function);

private:
    const wchar_t* m_pszName;
    std::atomic<HMODULE> m_hModule = nullptr;
};

template <class Signature>
class TEngineFunction;

template <class Result, class... Params>
class TEngineFunction<Result(Params...)>
{
public:
    using Signature = Result(Params...);

    constexpr TEngineFunction(CEngineLibrary& library, const char* name) : m_library(library), m_pszName(name) {}

    Result operator()(Params... args)
    {
        void* address = m_address.load(std::memory_order_acquire);
        if (!address)
            m_address = address = m_library.Find(m_pszName);
        return reinterpret_cast<Signature*>(address)(args...);
    }

    /// Whether the engine exports the function, for an export that the contract makes optional.
    bool IsExported()
    {
        if (!m_address.load(std::memory_order_acquire))
            m_address = m_library.FindOptional(m_pszName);
        return m_address != nullptr;
    }

    const char* Name() const { return m_pszName; }

private:
    CEngineLibrary& m_library;
    const char* m_pszName;
    std::atomic<void*> m_address = nullptr;
};

#define ENGINE_LIBRARY(library) constinit inline CEngineLibrary library##Library(L"" #library ".dll")
#define ENGINE_EXPORT(Result, name, params) extern "C" __declspec(dllexport) Result name params
#define ENGINE_IMPORT(library, Result, name, params)                                                                   \
    constinit inline TEngineFunction<Result params> name(library##Library, #name)
