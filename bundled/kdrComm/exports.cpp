// A drive reads its disc at the speeds at which it writes it.
#include "engines/kdrComm.h"

#include "common/boundary.h"
#include "drive/drive.h"

namespace
{
const Medium& LoadedMedium(int drive) { return *CDrive::Get(drive).LoadedDisc().medium; }

// The size counts characters and includes the closing zero: the 13 characters of the CD format
// need a size of 14. A size of zero or less fails too, because the comparison is signed.
BOOL StoreFormat(std::wstring_view text, wchar_t* format, int size)
{
    if (!format || std::ssize(text) >= size)
        return FALSE;
    format[text.copy(format, text.size())] = L'\0';
    return TRUE;
}
} // namespace

HRESULT kdcInit() { return S_OK; }

BOOL kdcGetSpeedFMT(wchar_t* format, int size) { return StoreFormat(L"%dx (%d KB/s)", format, size); }
BOOL kdcGetDVDSpeedFMT(wchar_t* format, int size) { return StoreFormat(L"%d.%dx (%d KB/s)", format, size); }

HRESULT kdcGetTotalReadSpeed(int drive, long* count)
{
    return ResultOf([&] { Required(count) = LoadedMedium(drive).speeds.size(); });
}

HRESULT kdcGetMaxReadSpeed(int drive, DWORD* speed, int)
{
    return ResultOf([&] {
        const Medium& medium = LoadedMedium(drive);
        // Relies on the medium listing its fastest speed first.
        Required(speed) = medium.Rate(medium.speeds.front());
    });
}

HRESULT kdcGetReadSpeed(int drive, int entry, DWORD* clientSpeed, DWORD* speed, DWORD* divisor)
{
    return ResultOf([&] {
        const Medium& medium = LoadedMedium(drive);
        // Both answers are the same rate, that of the chosen entry.
        Required(clientSpeed) = Required(speed) = medium.Rate(medium.Speed(entry));
        // The rate at single speed, so that speed divided by divisor tells the multiple.
        Required(divisor) = medium.Rate(kSingleSpeed);
    });
}

HRESULT kdcGetTotalWriteSpeed(int drive, long* count) { return kdcGetTotalReadSpeed(drive, count); }
HRESULT kdcGetMaxWriteSpeed(int drive, DWORD* speed, int reserved)
{
    return kdcGetMaxReadSpeed(drive, speed, reserved);
}
