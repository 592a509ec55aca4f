#include "diagnostics/script_variables.h"

#include "platform/lock.h"
#include "platform/text.h"

#include <atomic>
#include <unordered_map>

namespace
{
std::atomic<int> ScriptVarCounter;
CLock g_namesLock;

// Never destroyed: a client may still call while the process ends.
auto& ObjectVarNames()
{
    static auto& names = *new std::unordered_map<const void*, std::wstring>;
    return names;
}
} // namespace

std::wstring NewScriptVar(std::wstring_view stem)
{
    return L'$' + std::wstring(stem) + Format(L"%d", ++ScriptVarCounter);
}

std::wstring GetObjectVarName(const void* object)
{
    const std::lock_guard lock(g_namesLock);
    const auto found = ObjectVarNames().find(object);
    return found != ObjectVarNames().end() ? found->second : std::wstring();
}

void SetObjectVarName(const void* object, const std::wstring& name)
{
    const std::lock_guard lock(g_namesLock);
    ObjectVarNames()[object] = name;
}
