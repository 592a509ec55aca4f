// The common library: speed tables and the formats of speed labels.
#pragma once

#include "engines/engine_library.h"

ENGINE_LIBRARY(kdrComm);
#ifdef BUILDING_kdrComm
#define KDC_API ENGINE_EXPORT
#else
#define KDC_API(...) ENGINE_IMPORT(kdrComm, __VA_ARGS__)
#endif

KDC_API(HRESULT, kdcInit, ());

/// Formats for printf. The CD one gets the multiple and KB/s; the DVD one the multiple, its tenths and KB/s.
KDC_API(BOOL, kdcGetSpeedFMT, (wchar_t * format, int size));
KDC_API(BOOL, kdcGetDVDSpeedFMT, (wchar_t * format, int size));

KDC_API(HRESULT, kdcGetTotalReadSpeed, (int drive, long* count));
KDC_API(HRESULT, kdcGetTotalWriteSpeed, (int drive, long* count));
KDC_API(HRESULT, kdcGetMaxReadSpeed, (int drive, DWORD* speed, int reserved));
KDC_API(HRESULT, kdcGetMaxWriteSpeed, (int drive, DWORD* speed, int reserved));
KDC_API(HRESULT, kdcGetReadSpeed, (int drive, int entry, DWORD* clientSpeed, DWORD* speed, DWORD* divisor));
