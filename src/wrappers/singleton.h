#pragma once

#include "wrappers/coclass.h"

#include <cstdlib>

/// The one T of the process, made at first use and deleted at exit. After a failed creation the next use tries again.
template <class T>
class TSingleton
{
public:
    static T& Instance()
    {
        T* instance = s_pInstance.load(std::memory_order_acquire);
        return instance ? *instance : Create();
    }

private:
    static T& Create()
    {
        const std::lock_guard lock(s_Lock);
        if (!s_pInstance)
        {
            s_pInstance = MakeOwned<T>().release();
            std::atexit(DestroyInstance);
        }
        return *s_pInstance;
    }

    static void DestroyInstance() { const Owned<T> instance(s_pInstance.exchange(nullptr)); }

    static constinit inline std::atomic<T*> s_pInstance = nullptr;
    static constinit inline CLock s_Lock;
};
