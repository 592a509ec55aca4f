// The steps of a burn or a copy, in the order in which they run. A plan is a mask of them.
#pragma once

#include <windows.h>

constexpr DWORD STEP_CHECK = 0x1;
constexpr DWORD STEP_CONVERT = 0x2;
constexpr DWORD STEP_CREATE_IMAGE = 0x4;
constexpr DWORD STEP_ERASE = 0x8;
constexpr DWORD STEP_FORMAT = 0x10;
constexpr DWORD STEP_WRITE_IMAGE_FILE = 0x20;
constexpr DWORD STEP_RECORD_TEST = 0x40;
constexpr DWORD STEP_RECORD = 0x80;
constexpr DWORD STEP_FINALIZE = 0x100;
constexpr DWORD STEP_RECORD_FINALIZE = 0x200; // the two as one
constexpr DWORD STEP_VERIFY = 0x400;

// The second session of a CD-Extra disc.
constexpr DWORD STEP_CHECK_NEXT = 0x800;
constexpr DWORD STEP_RECORD_NEXT = 0x1000;
constexpr DWORD STEP_FINALIZE_NEXT = 0x2000;
constexpr DWORD STEP_RECORD_FINALIZE_NEXT = 0x4000;
constexpr DWORD STEP_VERIFY_NEXT = 0x8000;

constexpr DWORD StepIf(bool planned, DWORD steps) { return planned ? steps : 0; }
