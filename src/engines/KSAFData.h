// The encryption library of secured discs.
#pragma once

#include "engines/engine_library.h"

constexpr size_t kSessionKeySize = 16;

ENGINE_LIBRARY(KSAFData);
#ifdef BUILDING_KSAFData
#define KSAF_API ENGINE_EXPORT
#else
#define KSAF_API(...) ENGINE_IMPORT(KSAFData, __VA_ARGS__)
#endif

KSAF_API(BOOL, kKSAFInitial, ());
/// Makes a new random key.
KSAF_API(BOOL, kGetSessionKey, (BYTE * key));
KSAF_API(BOOL, kSetSessionKey, (const BYTE* key));
/// Encrypts, in place, a block that the burning engine handed to the encryption hook.
KSAF_API(BOOL, kEncryptData, (BYTE * data, int length));
/// Encrypts a file under the library's built-in key.
KSAF_API(BOOL, kEncryptWithDefaultKey, (const wchar_t* source, const wchar_t* target));
