// The variables of the recording.
#pragma once

#include <string>

/// A name that the script has not used yet: "$", the stem and the next number.
std::wstring NewScriptVar(std::wstring_view stem);

/// The variable of the object at an address; empty when it has none. A name stays with its address for good.
std::wstring GetObjectVarName(const void* object);
void SetObjectVarName(const void* object, const std::wstring& name);
