#include "formats/iso9660_reader.h"

#include "formats/calendar.h"
#include "formats/names.h"

#include <utility>

namespace formats::iso9660
{
namespace
{

/// A file's name loses its version, and the dot that stands for no extension.
std::wstring FileName(std::wstring name)
{
    const size_t separator = name.find_last_not_of(L"0123456789");
    if (separator != name.npos && name[separator] == L';')
        name.resize(separator);
    if (name.ends_with(L'.'))
        name.pop_back();
    return name;
}

Node Describe(const DirectoryRecord& record, std::wstring name)
{
    const RecordTime& time = record.time;
    Node node;
    node.folder = record.flags & kFolder;
    node.hidden = record.flags & kHidden;
    node.name = node.folder ? std::move(name) : FileName(std::move(name));
    node.modified =
        FromCalendar({RecordTime::kFirstYear + time.year, time.month, time.day, time.hour, time.minute, time.second},
                     time.quarterHoursEastOfUtc * 15);
    return node;
}

Extent ExtentOf(const DirectoryRecord& record)
{
    Require(record.interleaveGap == 0, Fault::Unsupported);
    return {OffsetOf(record.block) + OffsetOf(record.attributeBlocks), record.size};
}

void ReadChildren(CMetadataReader& disc, bool joliet, const DirectoryRecord& directory, int depth, Node& folder)
{
    Node content;
    disc.Extend(content, ExtentOf(directory));
    const Bytes records = disc.ReadDirectory(directory.block, depth, content);
    // Every directory starts with a record of itself, so blank blocks are not taken for an empty folder.
    Require(Load<DirectoryRecord>(records).flags & kFolder);

    bool continued = false;
    for (size_t offset = 0; offset < records.size();)
    {
        if (records[offset] == 0)
        {
            offset = OffsetOf(offset / kBlockSize + 1);
            continue;
        }
        const ByteView bytes = Slice(records, offset, records[offset]);
        offset += bytes.size();
        const auto record = Load<DirectoryRecord>(bytes);
        const ByteView name = Slice(bytes, sizeof(record), record.nameLength);
        if (std::ranges::equal(name, kSelfName) || std::ranges::equal(name, kParentName) || record.flags & kAssociated)
            continue;

        if (!std::exchange(continued, record.flags & kContinued))
            folder.children.push_back(Describe(record, Decode(name, joliet)));
        Node& child = folder.children.back();
        if (child.folder)
            ReadChildren(disc, joliet, record, depth + 1, child);
        else
            disc.Extend(child, ExtentOf(record));
    }
    Require(!continued);
    MendNames(folder);
}

} // namespace

bool IsJoliet(const VolumeDescriptor& descriptor)
{
    const std::string_view escapes(descriptor.escapes, kJolietEscapes[0].size());
    return descriptor.header.type == kSupplementary && std::ranges::count(kJolietEscapes, escapes) > 0;
}

std::wstring ReadTitle(const VolumeDescriptor& descriptor)
{
    const std::wstring title = Decode(descriptor.title, IsJoliet(descriptor)).c_str();
    return title.substr(0, title.find_last_not_of(L' ') + 1);
}

Node ReadTree(CMetadataReader& disc, const VolumeDescriptor& descriptor)
{
    Require(descriptor.blockSize == kBlockSize, Fault::Unsupported);
    Node root = Describe(descriptor.root, {});
    Require(root.folder);
    ReadChildren(disc, IsJoliet(descriptor), descriptor.root, 0, root);
    return root;
}

} // namespace formats::iso9660
