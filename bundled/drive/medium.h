// The kinds of disc that a drive can be fed.
#pragma once

#include <TQ_OrvaneSDK.h>

#include <span>
#include <string_view>

/// Speeds are counted in tenths.
constexpr WORD kSingleSpeed = 10;

struct Medium
{
    std::string_view name; // as in engines.ini
    ORVAN_DISC_TYPE family;
    DWORD flags;                  // the ORVAN_DISC_INFO bits that every such disc has
    DWORD blocks;                 // the usual capacity
    std::span<const WORD> speeds; // fastest first

    bool IsErasable() const { return flags & DSCINF_ERASABLE; }
    /// Such a disc must be formatted before its first burn.
    bool IsRandomWritable() const { return flags & DSCINF_RANDOM_WRITABLE; }

    /// An entry of `speeds`; fails with E_INVALIDARG.
    WORD Speed(int entry) const;
    /// A speed in kilobytes a second.
    DWORD Rate(WORD tenths) const;
};

/// Whatever the case of the name; null for an unknown one.
const Medium* FindMedium(std::string_view name);
