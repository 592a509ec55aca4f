#include "engines/kDVDComm.h"

#include "common/boundary.h"
#include "engines/engine_text.h"
#include "platform/module.h"

#include <cstring>

/// The folder of the engines, which is where the SDK is installed.
BOOL GetProgramFullPath(char* folder, int size)
{
    return ValueOr(FALSE, [&] {
        EnginePath path;
        if (!WideToEngineAnsiPath(ModuleFolder().c_str(), path) || static_cast<int>(strlen(path)) >= size)
            return FALSE;
        strcpy(&Required(folder), path);
        return TRUE;
    });
}
