/*
 * Holds the fixed table of disc kinds and answers for their names and speeds. FindMedium hands out
 * pointers into that table, which stay valid for the whole run, so a Medium need not be copied or
 * freed.
 */
#include "drive/medium.h"

#include "platform/exceptions.h"

#include <algorithm>

namespace
{
constexpr DWORD kRewritable = DSCINF_ERASABLE | DSCINF_FORMATABLE;
constexpr DWORD kRandomWritable = kRewritable | DSCINF_RANDOM_WRITABLE;

// Speeds are in tenths, so 480 is 48x and the 24 below is 2.4x.
constexpr WORD kCdRSpeeds[] = {480, 320, 160, 80};
constexpr WORD kCdRwSpeeds[] = {240, 100, 40};
constexpr WORD kDvdRSpeeds[] = {160, 80, 40};
constexpr WORD kDvdRwSpeeds[] = {80, 40, 24};
constexpr WORD kBdRSpeeds[] = {60, 40, 20};
constexpr WORD kBdReSpeeds[] = {20, 10};

// The flags have no bits for the Blu-ray kinds: clients know them by the bits of their DVD counterparts.
constexpr Medium kMedia[] = {
    {"CD-R", DSCTYPE_CD, DSCINF_CDR, 360'000, kCdRSpeeds},
    {"CD-RW", DSCTYPE_CD, DSCINF_CDRW | kRewritable, 360'000, kCdRwSpeeds},
    {"DVD-R", DSCTYPE_DVD, DSCINF_DVD | DSCINF_DVD_R, 2'298'496, kDvdRSpeeds},
    {"DVD+R", DSCTYPE_DVD, DSCINF_DVD | DSCINF_DVDPLUSR, 2'295'104, kDvdRSpeeds},
    {"DVD+RW", DSCTYPE_DVD, DSCINF_DVD | DSCINF_DVDPLUSRW | kRandomWritable, 2'295'104, kDvdRwSpeeds},
    {"BD-R", DSCTYPE_BD, DSCINF_BD | DSCINF_DVD_R, 12'219'392, kBdRSpeeds},
    {"BD-RE", DSCTYPE_BD, DSCINF_BD | DSCINF_DVDRAM | kRandomWritable, 12'219'392, kBdReSpeeds},
};

// Single speed in kilobytes a second, as the SDK's speed labels reckon it.
constexpr DWORD kCdRate = 176;
constexpr DWORD kDvdRate = 1385;
constexpr DWORD kBdRate = 4155;
} // namespace

WORD Medium::Speed(int entry) const
{
    // The signed size keeps the comparison with a signed entry free of conversions.
    if (entry < 0 || entry >= std::ssize(speeds))
        throw CException(E_INVALIDARG);
    return speeds[entry];
}

DWORD Medium::Rate(WORD tenths) const
{
    const DWORD single = family == DSCTYPE_CD ? kCdRate : family == DSCTYPE_DVD ? kDvdRate : kBdRate;
    // Multiplying first keeps the fraction: a DVD at 24 tenths gives 1385 * 24 / 10 = 3324, where
    // dividing first would give 3312. Even the largest WORD does not overflow the product.
    return single * tenths / kSingleSpeed;
}

const Medium* FindMedium(std::string_view name)
{
    const auto found = std::ranges::find_if(kMedia, [&](const Medium& medium) {
        // The lengths must match too, or "BD-R" would also fit the start of "BD-RE".
        return medium.name.size() == name.size() && _strnicmp(medium.name.data(), name.data(), name.size()) == 0;
    });
    return found == std::end(kMedia) ? nullptr : found;
}
