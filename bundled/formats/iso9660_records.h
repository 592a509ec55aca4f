// The records of ISO 9660 (ECMA-119), which Joliet uses too.
#pragma once

#include "formats/records.h"

namespace formats::iso9660
{

/// The descriptors of all file systems follow one another from this block of a session on.
constexpr uint32_t kFirstDescriptorBlock = 16;

/// A number in both byte orders.
template <class Number>
struct TBoth
{
    TBoth() = default;
    TBoth(Number value) : little(value), big(value) {}
    operator Number() const { return little; }

    TStored<Number, std::endian::little> little;
    TStored<Number, std::endian::big> big;
};

using Both16 = TBoth<uint16_t>;
using Both32 = TBoth<uint32_t>;

enum DescriptorType : uint8_t
{
    kBootRecord = 0,
    kPrimary = 1,
    kSupplementary = 2,
    kTerminator = 255
};

struct DescriptorHeader
{
    uint8_t type = 0;
    char standard[5] = {'C', 'D', '0', '0', '1'};
    uint8_t version = 1;
};

struct RecordTime
{
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = kFirstYear + UINT8_MAX;

    uint8_t year, month, day, hour, minute, second;
    int8_t quarterHoursEastOfUtc;
};

enum RecordFlags : uint8_t
{
    kHidden = 0x01,
    kFolder = 0x02,
    kAssociated = 0x04,
    kContinued = 0x80 // the next record holds more of the same file
};

/// The name follows, and the whole has an even length.
struct DirectoryRecord
{
    uint8_t length = 0;
    uint8_t attributeBlocks = 0;
    Both32 block;
    Both32 size;
    RecordTime time{};
    uint8_t flags = 0;
    uint8_t interleaveUnit = 0;
    uint8_t interleaveGap = 0;
    Both16 volume = 1;
    uint8_t nameLength = 0;
};
static_assert(sizeof(DirectoryRecord) == 33);

/// The one-byte names of a directory's first two records.
constexpr uint8_t kSelfName[] = {0};
constexpr uint8_t kParentName[] = {1};

/// The name follows, and the whole has an even length.
template <std::endian order>
struct TPathRecord
{
    uint8_t nameLength;
    uint8_t attributeBlocks;
    TStored<uint32_t, order> block;
    TStored<uint16_t, order> parent; // counted from 1
};

struct DescriptorTime
{
    std::array<char, 16> digits;
    int8_t quarterHoursEastOfUtc;
};

struct VolumeDescriptor
{
    DescriptorHeader header;
    uint8_t flags;
    uint8_t system[32];
    uint8_t title[32];
    uint8_t unused[8];
    Both32 blocks;
    char escapes[32];
    Both16 volumes = 1;
    Both16 volume = 1;
    Both16 blockSize = kBlockSize;
    Both32 pathTableSize;
    Le32 littlePathTable, spareLittlePathTable;
    Be32 bigPathTable, spareBigPathTable;
    DirectoryRecord root;
    uint8_t rootName;
    uint8_t credits[4][128]; // volume set, publisher, preparer, application
    uint8_t noticeFiles[3][37];
    DescriptorTime created, modified, expires, effective;
    uint8_t structureVersion = 1;
};
static_assert(sizeof(VolumeDescriptor) == 882 && offsetof(VolumeDescriptor, root) == 156);

/// What marks a supplementary descriptor as Joliet's, for its levels 1 to 3.
constexpr std::string_view kJolietEscapes[] = {"%/@", "%/C", "%/E"};

} // namespace formats::iso9660
