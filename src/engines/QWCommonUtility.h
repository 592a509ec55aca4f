// The library that knows the user-interface language.
#pragma once

#include "engines/engine_library.h"

#include <string>

ENGINE_LIBRARY(QWCommonUtility);
#ifdef BUILDING_QWCommonUtility
#define QW_API ENGINE_EXPORT
#else
#define QW_API(...) ENGINE_IMPORT(QWCommonUtility, __VA_ARGS__)
#endif

namespace CqwGlobalAPI
{
QW_API(BOOL, qwGetMUILanguage,
       (std::string & language, std::string& region, UINT& primaryId, UINT& subId, void* error));
} // namespace CqwGlobalAPI
