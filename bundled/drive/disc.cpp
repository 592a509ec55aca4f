/*
 * Derives from a disc's recorded state the block size of its image and its DSCINF flags, and from
 * burn settings how they leave a disc.
 */
#include "drive/disc.h"

#include "cue/cue_sheet.h"
#include "formats/volume.h"

Closure ClosureOf(const BurnSettings& settings)
{
    if (settings.discClose)
        return Closure::Closed;
    return settings.sessionClose == OPEN_SESSION ? Closure::OpenSession : Closure::Appendable;
}

DWORD Disc::BlockSize() const { return HasAudio() ? kRawSectorSize : formats::kBlockSize; }

DWORD Disc::Flags() const
{
    DWORD flags = medium->flags;
    if (formatted)
        flags |= DSCINF_FORMATED | DSCINF_FULLY_FORMATED;
    // Ends here, so a blank disc is not also reported as appendable, although that is its default
    // closure.
    if (IsBlank())
        return flags | DSCINF_BLANK;
    if (closure != Closure::Closed)
        flags |= DSCINF_APPENDABLE;
    if (closure == Closure::OpenSession)
        flags |= DSCINF_INCOMPLETE_SESSION;
    return flags;
}
