// What the benchmarks share. They run in build/bench; a failed step throws.
#pragma once

#include "platform/com_types.h"

#include <TQ_OrvaneSDK.h>

#include <chrono>
#include <cstdio>

/// Starts the built product on this thread, without the registry.
inline CComPtr<ISingletonCollection> StartSdk()
{
    ThrowIfFailed(CoInitialize(nullptr));
    const FARPROC entry = GetProcAddress(LoadLibraryW(PRODUCT_DIR "\\TQ_OrvaneSDK.dll"), "DllGetClassObject");
    if (!entry)
        ThrowLastError();
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(reinterpret_cast<void*>(entry));
    CComPtr<IClassFactory> factory;
    ThrowIfFailed(getClassObject(CLSID_SingletonCollection, IID_PPV_ARGS(factory.Put())));
    CComPtr<ISingletonCollection> collection;
    ThrowIfFailed(factory->CreateInstance(nullptr, IID_PPV_ARGS(collection.Put())));
    return collection;
}

template <class Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// One row of the table: a figure that has no target.
inline void Report(const char* what, double figure) { std::printf("%-64s %8.2f\n", what, figure); }

/// One row of the table: a figure and the most that it should be.
inline void Report(const char* what, double figure, double target)
{
    std::printf("%-64s %8.2f   target %5.2f   %s\n", what, figure, target, figure <= target ? "met" : "MISSED");
}
