// The folder for the engine's temporary files, which all projects share.
#include "common/boundary.h"
#include "common/file.h"
#include "engines/engine_text.h"
#include "engines/kdrBurn.h"
#include "platform/lock.h"
#include "platform/text.h"

namespace
{
constinit CLock g_lock;
// Empty until a folder has been stored; read and written under g_lock.
char g_workingFolder[MAX_PATH];

bool Store(const std::wstring& folder) { return WideToEngineAnsiPath(folder.c_str(), g_workingFolder); }
} // namespace

const char* kdrGetWorkingFolder()
{
    const std::lock_guard lock(g_lock);
    const auto takeSystemFolder = [] {
        wchar_t folder[MAX_PATH + 1] = {};
        return GetTempPathW(std::size(folder), folder) && Store(folder);
    };
    // The condition is the whole of the ||: the system's folder is asked for only while the buffer
    // is empty, and null means that this failed too.
    return *g_workingFolder || ValueOr(false, takeSystemFolder) ? g_workingFolder : nullptr;
}

BOOL kdrSetWorkingFolder(const char* folder)
{
    const std::lock_guard lock(g_lock);
    // A relative folder is stored as an absolute path, so a later change of the current folder
    // does not redirect it.
    return folder && ValueOr(false, [&] { return IsFolder(ToWide(folder)) && Store(AbsolutePath(ToWide(folder))); });
}
