#include "formats/fault.h"

#include "platform/exceptions.h"

void formats::Fail(Fault fault)
{
    if (fault == Fault::Damaged)
        ThrowWin32(ERROR_DISK_CORRUPT);
    ThrowWin32(fault == Fault::TooLarge ? ERROR_FILE_TOO_LARGE : ERROR_NOT_SUPPORTED);
}
