#pragma once

#include <windows.h>

#include <cstddef>

/// A project's burn options, read and written whole. Flags are 1 or 0.
struct BurnSettings
{
    DWORD size; // 0 when the boot settings are read
    int copies;
    int underRun;
    int writeTest;
    int writeMethod;  // ORVAN_WRITE_METHOD
    int sessionClose; // ORVAN_SESSION_CLOSE
    int discClose;    // any value but 0 closes the disc
    int useImage;     // ORVAN_USE_IMAGE
    int checkSource;
    int verify;
    int writeSpeed;
    int speedType; // ORVAN_SPEED_TYPE
    char title[132];
    int syncDisc;
    int bootable;
    char bootImage[264];
};
static_assert(sizeof(BurnSettings) == 452 && offsetof(BurnSettings, useImage) == 28);
static_assert(offsetof(BurnSettings, title) == 48 && offsetof(BurnSettings, syncDisc) == 180);
static_assert(offsetof(BurnSettings, bootImage) == 188);
