#include "engines/engine_text.h"

#include "platform/text.h"

bool WideToEngineAnsiPath(const wchar_t* path, EnginePath& ansi)
{
    if (!path)
        return false;
    std::string converted = ToAnsi(path);
    if (converted.size() < MAX_PATH && ToWide(converted) != path)
    {
        wchar_t shortPath[MAX_PATH];
        const DWORD length = GetShortPathNameW(path, shortPath, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return false;
        converted = ToAnsi(shortPath);
        if (ToWide(converted) != shortPath)
            return false;
    }
    return StoreWhole(ansi, converted);
}
