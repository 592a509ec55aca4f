#pragma once

#include <windows.h>

#include <stdexcept>

/// Sends one module's calls of an imported function elsewhere while the object lives.
class ImportHook
{
public:
    template <class Function>
    ImportHook(HMODULE module, const wchar_t* library, const char* name, Function* replacement)
        : m_original(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(library), name)))
    {
        const auto base = reinterpret_cast<BYTE*>(module);
        const auto headers = reinterpret_cast<IMAGE_NT_HEADERS*>(base + PIMAGE_DOS_HEADER(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
        const auto first = reinterpret_cast<void**>(base + table.VirtualAddress);
        for (m_slot = first; *m_slot != m_original;)
            if (++m_slot == first + table.Size / sizeof(void*))
                throw std::runtime_error("the module does not import the function");

        DWORD before;
        VirtualProtect(m_slot, sizeof *m_slot, PAGE_READWRITE, &before);
        *m_slot = reinterpret_cast<void*>(replacement);
    }

    ImportHook(const ImportHook&) = delete;
    ~ImportHook() { *m_slot = m_original; }

private:
    void* const m_original;
    void** m_slot;
};
