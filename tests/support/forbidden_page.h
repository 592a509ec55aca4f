// Memory that a callee must leave alone: any read or write of it ends the process.
#pragma once

#include <windows.h>

class CForbiddenPage
{
public:
    CForbiddenPage() : m_pPage(VirtualAlloc(nullptr, kSize, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS)) {}
    CForbiddenPage(const CForbiddenPage&) = delete;
    ~CForbiddenPage() { VirtualFree(m_pPage, 0, MEM_RELEASE); }

    template <class T>
    T* As() const
    {
        return static_cast<T*>(m_pPage);
    }

private:
    static constexpr SIZE_T kSize = 4096;
    void* const m_pPage;
};
