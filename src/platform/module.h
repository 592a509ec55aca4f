// The module that this code is linked into.
#pragma once

#include <windows.h>

#include <string>

/// This module's handle. The layer is linked statically, so there is one module state and it is always current.
HINSTANCE ModuleInstance();

/// The full path of a module; of the program for null.
std::wstring ModulePath(HMODULE module = ModuleInstance());

/// The folder of this module, with its closing backslash.
std::wstring ModuleFolder();

/// The file name of the running program, without its folder.
std::wstring ProgramFileName();

/// Whether an interface's table of operations lies in this module. Asks the object nothing.
bool IsImplementedHere(const IUnknown* object);

/// Keeps the module from being unloaded while it exists.
class CModuleLock
{
public:
    CModuleLock() { Lock(); }
    CModuleLock(const CModuleLock&) = delete;
    ~CModuleLock() { Unlock(); }

    static void Lock();
    static void Unlock();
    static long GetLockCount();
};
