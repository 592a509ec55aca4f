/*
 * Reads a UDF volume into a tree of nodes whose files are lists of extents on the disc. ReadVolume
 * goes from the session's anchor to the main volume sequence, from there to the partition and its
 * file set, and then to the root's entry. ReadEntry and ReadFolder call each other down the tree,
 * while CMetadataReader, shared by all of them, refuses directories that repeat or lie too deep.
 * Each descriptor must pass Identify before its fields are used.
 */
#include "formats/udf_reader.h"

#include "formats/calendar.h"
#include "formats/names.h"
#include "formats/udf_records.h"

namespace formats::udf
{
namespace
{

std::wstring Expand(ByteView text)
{
    if (text.empty())
        return {};
    Require(text[0] == kNarrowText || text[0] == kWideText);
    return Decode(text.subspan(1), text[0] == kWideText);
}

Time FromTimestamp(const Timestamp& time)
{
    // Shifting left by 4 pushes the kind of time out of the 16 bits, and shifting back spreads the
    // sign of the 12-bit offset. 0x103C gives 60, and 0x1FC4 gives -60.
    const int zone = static_cast<int16_t>(time.zone << 4) >> 4;
    return FromCalendar({time.year, time.month, time.day, time.hour, time.minute, time.second},
                        zone == Timestamp::kUnknownZone ? 0 : zone);
}

template <class Record>
Record Expect(ByteView bytes, TagId id)
{
    // Identify yields nothing for a damaged descriptor, which is unequal to every id, so damage
    // and a wrong kind both fail here.
    Require(Identify(bytes) == id);
    return Load<Record>(bytes);
}

/// What both kinds of file entry tell.
struct EntryView
{
    // The allocation starts after the fixed record and its attributes: at byte 176 for a FileEntry
    // without attributes. The sum is made in 64 bits so that a huge length cannot wrap past Slice.
    // `allocation` is a view, so `bytes` must outlive the EntryView.
    template <class Record>
    EntryView(ByteView bytes, const Record& record)
        : header(record.header), modified(record.modified),
          allocation(Slice(bytes, sizeof(record) + uint64_t{record.attributesLength}, record.allocationLength))
    {
    }

    EntryHeader header;
    Timestamp modified;
    ByteView allocation;
};

// Turns block numbers that count from the partition's start into those of the disc. The start is
// kept in 64 bits, so adding a 32-bit block cannot wrap.
class CPartitionReader
{
public:
    CPartitionReader(CMetadataReader& disc, const Partition& partition) : m_disc(disc), m_nStart(partition.firstBlock)
    {
    }

    Bytes ReadBlock(uint32_t block) { return m_disc.ReadBlock(m_nStart + block); }

    /// None for what is neither a file nor a folder, such as a symbolic link.
    std::optional<Node> ReadEntry(uint32_t block, int depth)
    {
        const Bytes bytes = ReadBlock(block);
        const EntryView entry = Identify(bytes) == kExtendedFileEntry
                                    ? EntryView(bytes, Load<ExtendedFileEntry>(bytes))
                                    : EntryView(bytes, Expect<FileEntry>(bytes, kFileEntry));
        if (!IsFileOrFolder(entry.header.type))
            return {};

        Node node;
        if ((entry.header.flags & kAllocationMask) == kEmbedded)
        {
            // Embedded content lies within the entry's own block, so its place is that block's
            // offset plus the distance of the allocation from the block's start. Slice fails if
            // the entry claims more bytes than its allocation has.
            const uint64_t offset = OffsetOf(m_nStart + block) + (entry.allocation.data() - bytes.data());
            m_disc.Extend(node, {offset, Slice(entry.allocation, 0, entry.header.size).size()});
        }
        else
            FollowExtents(entry, node);

        // Up to here the node describes the directory's own bytes as if it were a file. ReadFolder
        // returns a new node in its place, so the time is set only afterwards.
        if (entry.header.type == kFolderType)
            node = ReadFolder(m_disc.ReadDirectory(block, depth, node), depth);
        node.modified = FromTimestamp(entry.modified);
        return node;
    }

private:
    static bool IsFileOrFolder(uint8_t type)
    {
        return type == kFolderType || type == kFileType || type == kRealTimeFileType;
    }

    void FollowExtents(const EntryView& entry, Node& file)
    {
        const int form = entry.header.flags & kAllocationMask;
        Require(form == kShortExtents || form == kLongExtents, Fault::Unsupported);
        // With one partition, a long extent tells no more than the short one that it starts with.
        const size_t step = form == kShortExtents ? sizeof(ShortExtent) : sizeof(LongExtent);

        Bytes continuation;
        std::unordered_set<uint32_t> followed;
        ByteView extents = entry.allocation;
        while (file.size < entry.header.size)
        {
            // If the extents end before the entry's size is reached, Slice fails, so no file comes
            // out shorter than its entry says.
            const auto extent = Load<ShortExtent>(Slice(extents, 0, step));
            extents = extents.subspan(step);
            // A stored length of 0xC0000800 splits into kind 3 and a length of 0x800.
            const uint32_t kind = extent.length >> kExtentKindShift;
            if (kind == kContinuation)
            {
                // A block of further extents that is met twice would mean a circle without end.
                Require(followed.insert(extent.block).second);
                // This frees the bytes that `extents` may still view, so `extents` must be set
                // anew before the next round. `extent` is a copy and stays valid.
                continuation = ReadBlock(extent.block);
                const auto header = Expect<AllocationExtent>(continuation, kAllocationExtent);
                extents = Slice(continuation, sizeof(header), header.allocationLength);
                continue;
            }
            // The last extent may reach beyond the file: for a size of 5000, two extents of 4096
            // add 4096 and 904. Kinds other than recorded hold no bytes to read and are marked as
            // such.
            m_disc.Extend(file, {kind == kRecorded ? OffsetOf(m_nStart + extent.block) : Extent::kUnrecorded,
                                 std::min<uint64_t>(extent.length & kExtentLengthMask, entry.header.size - file.size)});
        }
    }

    Node ReadFolder(ByteView identifiers, int depth)
    {
        Node folder;
        folder.folder = true;
        for (size_t offset = 0; offset < identifiers.size();)
        {
            const auto record = Expect<FileIdentifier>(identifiers.subspan(offset), kFileIdentifier);
            offset += sizeof(record) + record.implementationLength;
            const ByteView name = Slice(identifiers, offset, record.nameLength);
            offset += name.size();
            // Unsigned negation gives the distance to the next multiple of 4: a record of 38 bytes
            // with a name of 5 ends at 43, and 1 is added. This may step past the end of the
            // directory, which the loop's condition allows for.
            offset += -offset % FileIdentifier::kAlignment;
            // The parent's identifier leads back up the tree, to a directory that has been read
            // already.
            if (record.characteristics & (kDeleted | kParent))
                continue;

            if (std::optional<Node> child = ReadEntry(record.entry.block, depth + 1))
            {
                child->name = Expand(name);
                child->hidden = record.characteristics & kHidden;
                folder.children.push_back(std::move(*child));
            }
        }
        MendNames(folder);
        return folder;
    }

    CMetadataReader& m_disc;
    const uint64_t m_nStart;
};

/// The latest of our revisions that is not later than the volume's.
uint32_t RevisionStep(uint16_t revision)
{
    // The search starts at the second revision, so a volume older than the first still gets step
    // 0. It needs the table in ascending order.
    const auto later = std::upper_bound(kUdfRevisions + 1, std::end(kUdfRevisions), revision);
    return later - kUdfRevisions - 1;
}

} // namespace

std::optional<Volume> ReadVolume(CMetadataReader& disc, uint32_t firstBlock)
{
    const auto anchor = Expect<Anchor>(disc.ReadBlock(uint64_t{firstBlock} + kAnchorBlock), kAnchor);
    std::optional<LogicalVolume> logical;
    std::vector<Partition> partitions;
    for (uint32_t block = 0; block < anchor.main.length / kBlockSize; ++block)
    {
        const Bytes bytes = disc.ReadBlock(uint64_t{anchor.main.block} + block);
        // A block without a valid descriptor ends the sequence just as a terminator does.
        const TagId id = Identify(bytes).value_or(kTerminator);
        if (id == kTerminator)
            break;
        if (id == kLogicalVolume)
            logical = Load<LogicalVolume>(bytes);
        if (id == kPartition)
            partitions.push_back(Load<Partition>(bytes));
    }
    // A missing descriptor is a failure, whereas a complete volume of a kind that is not handled
    // gives none below.
    Require(logical && !partitions.empty());
    if (logical->blockSize != kBlockSize || logical->maps != 1 || logical->map.type != PartitionMap::kPlain ||
        partitions.size() != 1)
        return {};

    CPartitionReader partition(disc, partitions.front());
    const auto fileSet = Expect<FileSet>(partition.ReadBlock(logical->fileSet.block), kFileSet);
    std::optional<Node> root = partition.ReadEntry(fileSet.root.block, 0);
    Require(root && root->folder);

    Volume volume;
    volume.fileSystems = kUdf | RevisionStep(logical->domain.revision) << kUdfRevisionShift;
    const ByteView title = logical->title;
    // The field's last byte tells how many are used, and Slice fails if it exceeds the field.
    // c_str() ends the title at its first null character.
    volume.title = Expand(Slice(title, 0, title.back())).c_str();
    volume.root = std::move(*root);
    return volume;
}

} // namespace formats::udf
