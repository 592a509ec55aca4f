/*
 * Produces the UDF structures of a session as bytes. The constructor reserves the file set, one
 * block for each entry and then the directories; ReserveTail must follow once the files have their
 * blocks, and only then may Write, AnchorAt and Tail be called. An anchor leads to the volume
 * sequences in the tail, these to the file set, that to the root's entry, and directories lead on
 * to further entries. Structures within the partition are addressed from its start, while the
 * anchors and volume sequences use the disc's own block numbers.
 */
#include "formats/udf_writer.h"

#include "formats/calendar.h"
#include "formats/iso9660_records.h"
#include "formats/names.h"

namespace formats::udf
{
namespace
{

// Places in the tail of a session. 7-Zip looks for the closing anchor right behind the two sequences.
constexpr uint32_t kSequenceBlocks = 16;
// Counted from the tail's start: blocks 0 and 1 hold the integrity descriptor and its terminator,
// 2 to 17 the main sequence, 18 to 33 the reserve and 34 the anchor, which makes 35 blocks in all.
constexpr uint32_t kIntegrityBlock = 0;
constexpr uint32_t kMainSequenceBlock = 2;
constexpr uint32_t kReserveSequenceBlock = kMainSequenceBlock + kSequenceBlocks;
constexpr uint32_t kClosingAnchorBlock = kReserveSequenceBlock + kSequenceBlocks;

/// Every session's partition starts here, so that it spans the files of the earlier sessions too.
constexpr uint32_t kPartitionStart = kHeadBlocks;

/// A descriptor and the terminator after it.
constexpr uint32_t kShortSequenceSize = 2 * kBlockSize;

// The longest extent that has whole blocks and still fits the 30 bits of a length. Whole blocks
// matter because the next extent of a file goes on at a block's start.
constexpr uint32_t kLargestExtent = kExtentLengthMask / kBlockSize * kBlockSize;
// All the extents of a file must fit behind the FileEntry in its single block, as this writer
// makes no continuations. With blocks of 2048 bytes that is (2048 - 176) / 8 = 234 extents.
constexpr uint64_t kLargestFile = uint64_t{kLargestExtent} * ((kBlockSize - sizeof(FileEntry)) / sizeof(ShortExtent));

/// The first revision that builds on the third edition of ECMA-167.
constexpr uint16_t kThirdEditionRevision = 0x0200;

// For owner, group and others alike.
constexpr uint32_t kMayRead = 0x1084;
constexpr uint32_t kMayEnter = 0x0421;

// A name's length is stored in one byte and counts the leading byte that tells the character size:
// 1 + 254 and 1 + 2 * 127 both make 255.
constexpr NameRules kNames{254, 127, FitToPathStep};

// The block must not lie before the partition. The files that stay in earlier sessions meet this,
// since CSessionWriter keeps none that starts below kHeadBlocks.
constexpr uint32_t InPartition(uint32_t block) { return block - kPartitionStart; }

/// The root has 0, and 1 to 15 are reserved.
constexpr uint32_t UniqueId(uint32_t entry) { return entry == Layout::kRoot ? 0 : entry + 15; }

Identifier Named(std::string_view name, uint16_t revision = 0)
{
    Identifier identifier;
    std::ranges::copy(name, identifier.name);
    identifier.revision = revision;
    return identifier;
}

Identifier Implementation() { return Named("*TQ_OrvaneSDK"); }

Timestamp ToTimestamp(Time time)
{
    // The zone's 12 bits stay 0 beside the kind, so the reader takes the time back without an
    // offset.
    const auto [year, month, day, hour, minute, second] = ToCalendar(time, 1, 9999);
    return {Timestamp::kLocalTime, year, uint8_t(month), uint8_t(day), uint8_t(hour), uint8_t(minute),
            uint8_t(second),       {}};
}

Bytes Compressed(std::wstring_view text)
{
    const bool wide = !IsNarrow(text);
    Bytes bytes = Encode(text, wide);
    bytes.insert(bytes.begin(), wide ? kWideText : kNarrowText);
    return bytes;
}

/// The last byte of a field tells how many are used.
void StoreText(std::span<uint8_t> field, std::wstring_view text)
{
    // The callers pass zeroed fields, so an empty text leaves a count of 0, which the reader
    // expands to an empty text.
    if (text.empty())
        return;
    // Two bytes are set aside, for the character size in front and the count at the end. A field
    // of 32 bytes thus takes 30 narrow characters or 15 wide ones.
    const Bytes bytes = Compressed(Cut(text, (field.size() - 2) / (IsNarrow(text) ? 1 : 2)));
    std::ranges::copy(bytes, field.begin());
    field.back() = bytes.size();
}

/// Systems tell volumes apart by these 16 hexadecimal digits.
std::wstring VolumeSetName(const Layout& layout)
{
    std::wstring digits(16, L'0');
    // The creation time fills the upper half and the session's end the lower, so the end must be
    // final by now. The 64 bits need 16 digits at most, and the zeros already there stand in for
    // those that the loop does not reach.
    uint64_t number = uint64_t(layout.volume.created) << 32 | layout.end;
    for (auto digit = digits.rbegin(); number != 0; number /= 16)
        *digit++ = L"0123456789ABCDEF"[number % 16];
    return digits;
}

} // namespace

CVolumeWriter::CVolumeWriter(Layout& layout, uint16_t revision)
    : m_layout(layout), m_nRevision(revision), m_nFileSet(layout.Reserve(kShortSequenceSize)),
      m_nFirstEntry(layout.Reserve(OffsetOf(layout.entries.size())))
{
    for (uint32_t entry = 0; entry < layout.entries.size(); ++entry)
    {
        const Node& node = *layout.entries[entry].node;
        Require(node.size <= kLargestFile, Fault::TooLarge);
        // The root gets a directory even if its node is not marked as a folder. FileEntryOf makes
        // the same exception.
        if (entry != Layout::kRoot && !node.folder)
            continue;
        Directory& directory = m_directories.emplace_back(Directory{entry, FitNames(node, kNames)});
        // The directory has no block yet, but its block only goes into the tags and does not alter
        // the length. Identifiers is called again in Write, when the block is known, and must then
        // give the same number of bytes.
        directory.size = Identifiers(directory).size();
        directory.block = layout.Reserve(directory.size);
    }
}

Bytes CVolumeWriter::RecognitionSequence() const
{
    Bytes sequence;
    // The middle name must agree with the version in the descriptors' tags and with the
    // partition's contents.
    for (const std::string_view standard : {"BEA01", DescriptorVersion() == 2 ? "NSR02" : "NSR03", "TEA01"})
    {
        iso9660::DescriptorHeader header;
        std::ranges::copy(standard, header.standard);
        Append(sequence, BlockOf(header));
    }
    return sequence;
}

Bytes CVolumeWriter::AnchorAt(uint32_t block) const
{
    Anchor anchor{};
    // The main sequence and the reserve differ only in where they lie, so that either can serve
    // when the other is unreadable. Both places are known only after ReserveTail.
    anchor.main = {kSequenceBlocks * kBlockSize, m_nTail + kMainSequenceBlock};
    anchor.reserve = {kSequenceBlocks * kBlockSize, m_nTail + kReserveSequenceBlock};
    return Sealed(anchor, kAnchor, block);
}

void CVolumeWriter::Write(SessionSink& sink) const
{
    sink.Write(FileSetSequence());

    // The constructor adds directories in the order of their entries, so one pass over the entries
    // meets each directory in turn. A folder's block and size come from its Directory, a file's
    // from the layout.
    auto directory = m_directories.begin();
    for (uint32_t index = 0; index < m_layout.entries.size(); ++index)
    {
        const Entry& entry = m_layout.entries[index];
        if (directory != m_directories.end() && directory->entry == index)
        {
            sink.Write(FileEntryOf(index, directory->block, directory->size));
            ++directory;
        }
        else
            sink.Write(FileEntryOf(index, entry.block, entry.node->size));
    }

    // Padded fills each directory to whole blocks, as they were reserved, while its entry tells
    // the exact size.
    for (const Directory& each : m_directories)
        sink.Write(Padded(Identifiers(each)));
}

void CVolumeWriter::ReserveTail(Layout& layout) { m_nTail = layout.Reserve(OffsetOf(kClosingAnchorBlock + 1)); }

Bytes CVolumeWriter::Tail() const
{
    Bytes tail = IntegritySequence(m_nTail + kIntegrityBlock);
    Append(tail, VolumeSequence(m_nTail + kMainSequenceBlock));
    Append(tail, VolumeSequence(m_nTail + kReserveSequenceBlock));
    Append(tail, AnchorAt(m_nTail + kClosingAnchorBlock));
    return tail;
}

uint16_t CVolumeWriter::DescriptorVersion() const { return m_nRevision < kThirdEditionRevision ? 2 : 3; }

/// A block that holds one descriptor.
template <class Record>
Bytes CVolumeWriter::Sealed(const Record& record, TagId id, uint32_t block, ByteView tail) const
{
    Bytes bytes = BlockOf(record);
    std::ranges::copy(tail, bytes.begin() + sizeof(record));
    // The CRC covers the record and its tail but not the zeros after them. Both together must fit
    // in a block; for a file's extents the check against kLargestFile sees to that.
    Seal(std::span(bytes).first(sizeof(record) + tail.size()), id, DescriptorVersion(), block);
    return bytes;
}

Identifier CVolumeWriter::Domain() const { return Named("*OSTA UDF Compliant", m_nRevision); }

LongExtent CVolumeWriter::EntryExtent(uint32_t entry) const
{
    // The length is that of the one block an entry takes, and the partition is number 0, the only
    // one.
    return {kBlockSize, InPartition(m_nFirstEntry + entry), 0, 0, UniqueId(entry)};
}

Bytes CVolumeWriter::VolumeSequence(uint32_t block) const
{
    const std::wstring& title = m_layout.volume.title;
    Bytes sequence;
    uint32_t count = 0;
    const auto add = [&](auto record, TagId id) {
        record.sequence = count;
        // The count serves both as the sequence number and as the distance from the first block,
        // so each descriptor's tag names the block where it lands.
        Append(sequence, Sealed(record, id, block + count++));
    };

    PrimaryVolume primary{};
    StoreText(primary.title, title);
    StoreText(primary.volumeSet, VolumeSetName(m_layout));
    primary.recorded = ToTimestamp(m_layout.volume.created);
    primary.implementation = Implementation();
    add(primary, kPrimaryVolume);

    VolumeInformation information{};
    information.kind = Named("*UDF LV Info", m_nRevision);
    StoreText(information.title, title);
    information.implementation = Implementation();
    add(information, kVolumeInformation);

    Partition partition{};
    partition.contents = Named(DescriptorVersion() == 2 ? "+NSR02" : "+NSR03");
    partition.firstBlock = kPartitionStart;
    // The partition ends where the tail begins: for a tail at block 1257 it has 1000 blocks. It
    // takes in this session's files and those of earlier sessions.
    partition.blocks = InPartition(m_nTail);
    partition.implementation = Implementation();
    add(partition, kPartition);

    LogicalVolume volume{};
    StoreText(volume.title, title);
    volume.domain = Domain();
    volume.fileSet.length = kShortSequenceSize;
    volume.fileSet.block = InPartition(m_nFileSet);
    volume.implementation = Implementation();
    // The integrity sequence lies in the tail, outside the partition, so it is given by its block
    // on the disc, unlike the file set above.
    volume.integrity = {kShortSequenceSize, m_nTail + kIntegrityBlock};
    add(volume, kLogicalVolume);

    add(UnallocatedSpace{}, kUnallocatedSpace);
    Append(sequence, Sealed(Terminator{}, kTerminator, block + count));
    // Five descriptors and the terminator take 6 blocks; zeros fill the other 10, so that what
    // follows in the tail lies where its constants say.
    Pad(sequence, kSequenceBlocks * kBlockSize);
    return sequence;
}

Bytes CVolumeWriter::IntegritySequence(uint32_t block) const
{
    Integrity integrity{};
    integrity.recorded = ToTimestamp(m_layout.volume.created);
    // The first number not yet taken: 5 entries use 0 and 16 to 19, so the next is 20.
    integrity.nextUniqueId = UniqueId(m_layout.entries.size());
    integrity.blocks = InPartition(m_nTail);
    integrity.implementation = Implementation();
    // Each folder, the root among them, has one Directory, so the remaining entries are files.
    integrity.files = m_layout.entries.size() - m_directories.size();
    integrity.folders = m_directories.size();
    integrity.lowestReadRevision = integrity.lowestWriteRevision = integrity.highestWriteRevision = m_nRevision;

    Bytes sequence = Sealed(integrity, kIntegrity, block);
    Append(sequence, Sealed(Terminator{}, kTerminator, block + 1));
    return sequence;
}

Bytes CVolumeWriter::FileSetSequence() const
{
    FileSet fileSet{};
    fileSet.recorded = ToTimestamp(m_layout.volume.created);
    StoreText(fileSet.volumeTitle, m_layout.volume.title);
    StoreText(fileSet.title, m_layout.volume.title);
    fileSet.root = EntryExtent(Layout::kRoot);
    fileSet.domain = Domain();

    Bytes sequence = Sealed(fileSet, kFileSet, InPartition(m_nFileSet));
    Append(sequence, Sealed(Terminator{}, kTerminator, InPartition(m_nFileSet + 1)));
    return sequence;
}

Bytes CVolumeWriter::FileEntryOf(uint32_t entry, uint32_t block, uint64_t size) const
{
    Bytes extents;
    // An empty file gets no extents at all, so its block is not used and need not be valid.
    for (uint64_t done = 0; done < size; done += kLargestExtent)
    {
        const uint32_t length = std::min<uint64_t>(size - done, kLargestExtent);
        Append(extents, BytesOf(ShortExtent{length, InPartition(block + done / kBlockSize)}));
    }

    const Node& node = *m_layout.entries[entry].node;
    const bool folder = entry == Layout::kRoot || node.folder;
    FileEntry record{};
    record.header.type = folder ? kFolderType : kFileType;
    record.header.flags = kShortExtents;
    record.header.permissions = folder ? kMayRead | kMayEnter : kMayRead;
    // One link comes from the folder that holds the entry, and one from the parent identifier in
    // each subfolder. The field has 16 bits, so the number stops at 65535.
    record.header.links = std::min<size_t>(1 + std::ranges::count(node.children, true, &Node::folder), UINT16_MAX);
    record.header.size = size;
    record.blocks = BlocksFor(size);
    record.accessed = record.modified = record.attributesChanged = ToTimestamp(node.modified);
    record.implementation = Implementation();
    record.uniqueId = UniqueId(entry);
    record.allocationLength = extents.size();
    // The tag's block counts from the partition's start, as does the one in the identifiers that
    // point here.
    return Sealed(record, kFileEntry, EntryExtent(entry).block, extents);
}

Bytes CVolumeWriter::Identifiers(const Directory& directory) const
{
    const Entry& folder = m_layout.entries[directory.entry];
    Bytes identifiers;
    // The parent comes first and has no name, not even the byte for the character size.
    AppendIdentifier(identifiers, directory.block, folder.parent, kFolder | kParent, {});
    for (uint32_t child = 0; child < directory.names.size(); ++child)
    {
        const Node& node = folder.node->children[child];
        // The children of a folder have consecutive entries, so a child's position gives its
        // entry, its name and its node alike. The characteristics come from the node, as only
        // names were changed to fit.
        AppendIdentifier(identifiers, directory.block, folder.firstChild + child,
                         (node.folder ? kFolder : 0) | (node.hidden ? kHidden : 0), Compressed(directory.names[child]));
    }
    return identifiers;
}

void CVolumeWriter::AppendIdentifier(Bytes& identifiers, uint32_t block, uint32_t entry, uint8_t characteristics,
                                     ByteView name) const
{
    const size_t start = identifiers.size();
    FileIdentifier record{};
    record.characteristics = characteristics;
    record.nameLength = name.size();
    record.entry = EntryExtent(entry);

    // The next identifier may cross into another block, but its tag may not: this one grows to push it over.
    const size_t leftInBlock = -(start + sizeof(record) + name.size()) % kBlockSize;
    // With 10 bytes left, padding takes 2 and the next tag of 16 would start 8 bytes before the
    // boundary. Growing by the 32 bytes of an Identifier puts it past the boundary. Fewer than 4
    // bytes left need nothing, as the padding itself reaches the boundary.
    const bool grows = leftInBlock >= FileIdentifier::kAlignment && leftInBlock < sizeof(Tag);
    record.implementationLength = grows ? sizeof(Identifier) : 0;

    Append(identifiers, BytesOf(record));
    if (grows)
        Append(identifiers, BytesOf(Implementation()));
    Append(identifiers, name);
    Pad(identifiers, FileIdentifier::kAlignment);
    // The seal comes after the padding, as the CRC covers everything from this record's start to
    // the end of the buffer. The tag names the block in which the record starts, even if the
    // record runs on into the next.
    Seal(std::span(identifiers).subspan(start), kFileIdentifier, DescriptorVersion(),
         InPartition(block + start / kBlockSize));
}

} // namespace formats::udf
