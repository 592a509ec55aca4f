// How the disc formats fail.
#pragma once

namespace formats
{

enum class Fault
{
    Damaged,     // ERROR_DISK_CORRUPT
    Unsupported, // ERROR_NOT_SUPPORTED
    TooLarge     // ERROR_FILE_TOO_LARGE
};

/// Throws a CException. This is the formats' only tie to Windows: with another definition they build anywhere.
[[noreturn]] void Fail(Fault fault);

inline void Require(bool condition, Fault fault = Fault::Damaged)
{
    if (!condition)
        Fail(fault);
}

} // namespace formats
