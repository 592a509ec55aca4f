// Registry scripts: the REGISTRY resources by which a module registers itself.
#pragma once

#include <windows.h>

#include <map>
#include <string>

/// Runs one of this module's scripts, adding or removing its keys. A script is a root and a tree of entries:
///
///     HKCR { [NoRemove | ForceRemove] key [= s 'default'] [{ entries }]   val name = s 'value' }
///
/// %NAME% in a key or a text stands for its replacement, %MODULE% for the module's path.
HRESULT UpdateRegistryFromResource(UINT resource, bool add, std::map<std::wstring, std::wstring> replacements) noexcept;
