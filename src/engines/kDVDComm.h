// The library that knows the program folder.
#pragma once

#include "engines/engine_library.h"

ENGINE_LIBRARY(kDVDComm);
#ifdef BUILDING_kDVDComm
#define KDVD_API ENGINE_EXPORT
#else
#define KDVD_API(...) ENGINE_IMPORT(kDVDComm, __VA_ARGS__)
#endif

/// The folder that holds "Autorun.inf" and "DRRetver" for secured discs.
KDVD_API(BOOL, GetProgramFullPath, (char* folder, int size));
