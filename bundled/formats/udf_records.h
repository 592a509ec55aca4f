// The records of UDF (ECMA-167 as OSTA narrows it). The defaults are what this writer always records.
#pragma once

#include "formats/records.h"

namespace formats::udf
{

/// Of a session.
constexpr uint32_t kAnchorBlock = 256;

enum TagId : uint16_t
{
    kPrimaryVolume = 1,
    kAnchor = 2,
    kVolumeInformation = 4,
    kPartition = 5,
    kLogicalVolume = 6,
    kUnallocatedSpace = 7,
    kTerminator = 8,
    kIntegrity = 9,
    kFileSet = 256,
    kFileIdentifier = 257,
    kAllocationExtent = 258,
    kFileEntry = 261,
    kExtendedFileEntry = 266
};

/// Starts every descriptor.
struct Tag
{
    Le16 id;
    Le16 version;
    uint8_t checksum;
    uint8_t reserved;
    Le16 serial;
    Le16 crc;
    Le16 crcLength;
    Le32 block; // where the descriptor lies, within its partition if it has one
};
static_assert(sizeof(Tag) == 16);

/// Fills in the tag of a finished descriptor.
void Seal(std::span<uint8_t> descriptor, TagId id, uint16_t version, uint32_t block);

/// The identifier of the descriptor that the bytes start with; none unless its checksum and its CRC hold.
std::optional<TagId> Identify(ByteView bytes);

/// The first byte of a text tells how many bits each of its characters has.
constexpr uint8_t kNarrowText = 8;
constexpr uint8_t kWideText = 16;

struct CharacterSet
{
    uint8_t type = 0;
    char name[63] = "OSTA Compressed Unicode";
};

struct Identifier
{
    uint8_t flags = 0;
    char name[23]{};
    Le16 revision; // only in the identifiers that UDF itself defines
    uint8_t suffix[6]{};
};

struct Timestamp
{
    static constexpr uint16_t kLocalTime = 0x1000;
    static constexpr int kUnknownZone = -2047;

    Le16 zone; // the kind of time, then minutes east of UTC in 12 bits with a sign
    Le16 year;
    uint8_t month, day, hour, minute, second;
    uint8_t fractions[3];
};

/// The top two bits of an extent's length.
enum ExtentKind
{
    kRecorded = 0,
    kContinuation = 3 // holds further extents
};
constexpr int kExtentKindShift = 30;
constexpr uint32_t kExtentLengthMask = (1 << kExtentKindShift) - 1;

struct ShortExtent
{
    Le32 length;
    Le32 block;
};

struct LongExtent
{
    Le32 length;
    Le32 block;
    Le16 partition;
    Le16 flags;
    Le32 uniqueId;
};

struct Anchor
{
    Tag tag;
    ShortExtent main, reserve;
    uint8_t reserved[480];
};

struct PrimaryVolume
{
    Tag tag;
    Le32 sequence;
    Le32 number;
    uint8_t title[32];
    Le16 volume = 1, volumes = 1;
    Le16 interchangeLevel = 2, highestInterchangeLevel = 2;
    Le32 characterSets = 1, allCharacterSets = 1;
    uint8_t volumeSet[128];
    CharacterSet descriptorCharacters, explanatoryCharacters;
    ShortExtent abstract, copyright;
    Identifier application;
    Timestamp recorded;
    Identifier implementation;
    uint8_t unused[92];
};

struct VolumeInformation
{
    Tag tag;
    Le32 sequence;
    Identifier kind;
    CharacterSet characters;
    uint8_t title[128];
    uint8_t notes[3][36];
    Identifier implementation;
    uint8_t unused[128];
};

struct Partition
{
    Tag tag;
    Le32 sequence;
    Le16 allocated = 1;
    Le16 number;
    Identifier contents;
    uint8_t spaceTables[128];
    Le32 access = 1; // read-only
    Le32 firstBlock;
    Le32 blocks;
    Identifier implementation;
    uint8_t unused[284];
};

/// The plain kind of map, in which a partition's blocks are the disc's.
struct PartitionMap
{
    static constexpr uint8_t kPlain = 1;

    uint8_t type = kPlain;
    uint8_t length = 6;
    Le16 volume = 1;
    Le16 partition;
};

struct LogicalVolume
{
    Tag tag;
    Le32 sequence;
    CharacterSet characters;
    uint8_t title[128];
    Le32 blockSize = kBlockSize;
    Identifier domain;
    LongExtent fileSet;
    Le32 mapsLength = sizeof(PartitionMap);
    Le32 maps = 1;
    Identifier implementation;
    uint8_t unused[128];
    ShortExtent integrity;
    PartitionMap map;
};
static_assert(sizeof(LogicalVolume) == 446);

struct UnallocatedSpace
{
    Tag tag;
    Le32 sequence;
    Le32 extents;
};

struct Terminator
{
    Tag tag;
    uint8_t reserved[496];
};

struct Integrity
{
    Tag tag;
    Timestamp recorded;
    Le32 closed = 1;
    ShortExtent next;
    Le64 nextUniqueId;
    uint8_t reserved[24];
    Le32 partitions = 1;
    Le32 implementationLength = 46;
    Le32 freeBlocks;
    Le32 blocks;
    Identifier implementation;
    Le32 files, folders;
    Le16 lowestReadRevision, lowestWriteRevision, highestWriteRevision;
};
static_assert(sizeof(Integrity) == 134);

struct FileSet
{
    Tag tag;
    Timestamp recorded;
    Le16 interchangeLevel = 3, highestInterchangeLevel = 3;
    Le32 characterSets = 1, allCharacterSets = 1;
    Le32 number, descriptorNumber;
    CharacterSet volumeCharacters;
    uint8_t volumeTitle[128];
    CharacterSet characters;
    uint8_t title[32];
    uint8_t noticeFiles[2][32];
    LongExtent root;
    Identifier domain;
    uint8_t unused[64];
};

static_assert(sizeof(Anchor) == 512 && sizeof(PrimaryVolume) == 512 && sizeof(VolumeInformation) == 512);
static_assert(sizeof(Partition) == 512 && sizeof(Terminator) == 512 && sizeof(FileSet) == 512);

enum Characteristics : uint8_t
{
    kHidden = 0x01,
    kFolder = 0x02,
    kDeleted = 0x04,
    kParent = 0x08
};

/// The implementation's bytes and the name follow, and the whole is filled to a multiple of kAlignment.
struct FileIdentifier
{
    static constexpr size_t kAlignment = 4;

    Tag tag;
    Le16 version = 1;
    uint8_t characteristics;
    uint8_t nameLength;
    LongExtent entry;
    Le16 implementationLength;
};
static_assert(sizeof(FileIdentifier) == 38);

enum FileType : uint8_t
{
    kFolderType = 4,
    kFileType = 5,
    kRealTimeFileType = 249 // what video recorders write
};

/// The low bits of an entry's flags: what it holds after its attributes.
enum Allocation
{
    kShortExtents = 0,
    kLongExtents = 1,
    kEmbedded = 3, // the bytes themselves
    kAllocationMask = 7
};

/// How both kinds of file entry start.
struct EntryHeader
{
    Tag tag;
    Le32 earlierEntries;
    Le16 strategy = 4; // a single entry
    Le16 strategyParameter;
    Le16 entries = 1;
    uint8_t reserved;
    uint8_t type;
    uint8_t parent[6];
    Le16 flags;
    Le32 user = UINT32_MAX, group = UINT32_MAX;
    Le32 permissions;
    Le16 links;
    uint8_t recordFormat[6];
    Le64 size;
};

/// Extended attributes and the allocation follow.
struct FileEntry
{
    EntryHeader header;
    Le64 blocks;
    Timestamp accessed, modified, attributesChanged;
    Le32 checkpoint = 1;
    LongExtent attributes;
    Identifier implementation;
    Le64 uniqueId;
    Le32 attributesLength;
    Le32 allocationLength;
};
static_assert(sizeof(FileEntry) == 176);

/// Only read: other writers use it from UDF 2.00 on.
struct ExtendedFileEntry
{
    EntryHeader header;
    Le64 sizeWithStreams;
    Le64 blocks;
    Timestamp accessed, modified;
    uint8_t unused[104];
    Le32 attributesLength;
    Le32 allocationLength;
};
static_assert(sizeof(ExtendedFileEntry) == 216);

/// Only read. Extents follow.
struct AllocationExtent
{
    Tag tag;
    Le32 previous;
    Le32 allocationLength;
};

} // namespace formats::udf
