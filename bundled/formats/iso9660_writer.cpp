#include "formats/iso9660_writer.h"

#include "formats/calendar.h"
#include "formats/iso9660_records.h"
#include "formats/names.h"

#include <numeric>

namespace formats::iso9660
{
namespace
{

wchar_t FitToPrimary(wchar_t character)
{
    if (character >= L'a' && character <= L'z')
        return character - L'a' + L'A';
    return (character >= L'A' && character <= L'Z') || (character >= L'0' && character <= L'9') ? character : kStandIn;
}

wchar_t FitToJoliet(wchar_t character)
{
    switch (character)
    {
    case L'*':
    case L':':
    case L';':
    case L'?':
        return kStandIn;
    default:
        return character < L' ' ? kStandIn : FitToPathStep(character);
    }
}

constexpr NameRules kPrimaryNames{30, 30, FitToPrimary};
// Joliet promises 64 characters, but 103 are customary and every reader takes them.
constexpr NameRules kJolietNames{103, 103, FitToJoliet};

/// A file whose size does not fit one record is spread over several, all but the last in whole blocks.
constexpr uint32_t kLargestSection = UINT32_MAX / kBlockSize * kBlockSize;

CalendarTime Calendar(Time time) { return ToCalendar(time, RecordTime::kFirstYear, RecordTime::kLastYear); }

RecordTime ToRecordTime(Time time)
{
    const auto [year, month, day, hour, minute, second] = Calendar(time);
    return {uint8_t(year - RecordTime::kFirstYear),
            uint8_t(month),
            uint8_t(day),
            uint8_t(hour),
            uint8_t(minute),
            uint8_t(second),
            0};
}

/// All digits are 0 for no time.
DescriptorTime ToDescriptorTime(const CalendarTime& time = {})
{
    DescriptorTime stored{};
    char* digit = stored.digits.data();
    for (const int pair :
         {time.year / 100, time.year % 100, time.month, time.day, time.hour, time.minute, time.second, 0})
    {
        *digit++ = static_cast<char>('0' + pair / 10);
        *digit++ = static_cast<char>('0' + pair % 10);
    }
    return stored;
}

void AppendRecord(Bytes& records, const Node& node, ByteView name, uint32_t block, uint32_t size, uint8_t flags)
{
    DirectoryRecord record;
    record.length = (sizeof(record) + name.size() + 1) & ~1;
    record.block = block;
    record.size = size;
    record.time = ToRecordTime(node.modified);
    record.flags = flags | (node.hidden ? kHidden : 0);
    record.nameLength = name.size();

    if (records.size() % kBlockSize + record.length > kBlockSize)
        Pad(records);
    Append(records, BytesOf(record));
    Append(records, name);
    Pad(records, 2);
}

void AppendFile(Bytes& records, const Entry& file, ByteView name)
{
    uint32_t block = file.block;
    uint64_t rest = file.node->size;
    for (; rest > UINT32_MAX; rest -= kLargestSection, block += kLargestSection / kBlockSize)
        AppendRecord(records, *file.node, name, block, kLargestSection, kContinued);
    AppendRecord(records, *file.node, name, block, rest, 0);
}

} // namespace

CHierarchyWriter::CHierarchyWriter(Layout& layout, bool joliet) : m_layout(layout), m_bJoliet(joliet)
{
    m_directories.push_back({{Layout::kRoot, {kSelfName[0]}}, 0});
    for (uint32_t index = 0; index < m_directories.size(); ++index)
    {
        std::vector<Child> children = SortedChildren(layout.entries[m_directories[index].self.entry]);
        m_directories[index].firstSubdirectory = m_directories.size();
        for (const Child& child : children)
        {
            if (layout.entries[child.entry].node->folder)
                m_directories.push_back({child, index});
        }
        m_directories[index].children = std::move(children);
    }
    Require(m_directories.back().parent < UINT16_MAX, Fault::Unsupported);

    // The size of a table or a directory does not depend on the block numbers in it, which are not known yet.
    m_nPathTableSize = PathTable<std::endian::little>().size();
    m_nLittlePathTable = layout.Reserve(m_nPathTableSize);
    m_nBigPathTable = layout.Reserve(m_nPathTableSize);
    for (Directory& directory : m_directories)
    {
        directory.size = Records(directory).size();
        directory.block = layout.Reserve(directory.size);
    }
}

Bytes CHierarchyWriter::Descriptor() const
{
    VolumeDescriptor descriptor{};
    descriptor.header.type = m_bJoliet ? kSupplementary : kPrimary;
    if (m_bJoliet)
        std::ranges::copy(kJolietEscapes[2], descriptor.escapes);
    descriptor.blocks = m_layout.end;
    descriptor.pathTableSize = m_nPathTableSize;
    descriptor.littlePathTable = m_nLittlePathTable;
    descriptor.bigPathTable = m_nBigPathTable;

    Bytes root;
    AppendFolder(root, m_directories.front(), kSelfName);
    descriptor.root = Load<DirectoryRecord>(root);

    StoreText(descriptor.title, m_layout.volume.title);
    StoreText(descriptor.system);
    for (auto& field : descriptor.credits)
        StoreText(field);
    for (auto& field : descriptor.noticeFiles)
        StoreText(field);
    descriptor.created = descriptor.modified = ToDescriptorTime(Calendar(m_layout.volume.created));
    descriptor.expires = descriptor.effective = ToDescriptorTime();
    return BlockOf(descriptor);
}

void CHierarchyWriter::Write(SessionSink& sink) const
{
    sink.Write(Padded(PathTable<std::endian::little>()));
    sink.Write(Padded(PathTable<std::endian::big>()));
    for (const Directory& directory : m_directories)
        sink.Write(Records(directory));
}

std::vector<CHierarchyWriter::Child> CHierarchyWriter::SortedChildren(const Entry& folder) const
{
    std::vector<std::wstring> names = FitNames(*folder.node, m_bJoliet ? kJolietNames : kPrimaryNames);
    std::vector<uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [&](uint32_t child) { return std::wstring_view(names[child]); });

    std::vector<Child> children;
    children.reserve(order.size());
    for (const uint32_t child : order)
    {
        std::wstring& name = names[child];
        // A file of the primary hierarchy always has a dot and a version.
        if (!m_bJoliet && !folder.node->children[child].folder)
            name += name.find(L'.') == name.npos ? L".;1" : L";1";
        children.push_back({folder.firstChild + child, Encode(name, m_bJoliet)});
    }
    return children;
}

Bytes CHierarchyWriter::Records(const Directory& directory) const
{
    Bytes records;
    AppendFolder(records, directory, kSelfName);
    AppendFolder(records, m_directories[directory.parent], kParentName);
    uint32_t subdirectory = directory.firstSubdirectory;
    for (const Child& child : directory.children)
    {
        const Entry& entry = m_layout.entries[child.entry];
        if (entry.node->folder)
            AppendFolder(records, m_directories[subdirectory++], child.name);
        else
            AppendFile(records, entry, child.name);
    }
    return Padded(std::move(records));
}

void CHierarchyWriter::AppendFolder(Bytes& records, const Directory& directory, ByteView name) const
{
    AppendRecord(records, *m_layout.entries[directory.self.entry].node, name, directory.block, directory.size, kFolder);
}

template <std::endian order>
Bytes CHierarchyWriter::PathTable() const
{
    Bytes table;
    for (const Directory& directory : m_directories)
    {
        const Bytes& name = directory.self.name;
        Append(table, BytesOf(TPathRecord<order>{uint8_t(name.size()), 0, directory.block, directory.parent + 1}));
        Append(table, name);
        Pad(table, 2);
    }
    return table;
}

void CHierarchyWriter::StoreText(std::span<uint8_t> field, std::wstring text) const
{
    // Unlike a name, a title keeps its small letters and spaces: readers only show it.
    if (!m_bJoliet)
        std::ranges::replace_if(
            text, [](wchar_t character) { return character < L' ' || character > L'~'; }, kStandIn);

    const size_t length = field.size() / (m_bJoliet ? 2 : 1);
    text.resize(Cut(text, length).size());
    text.resize(length, L' ');
    std::ranges::copy(Encode(text, m_bJoliet), field.begin());
}

} // namespace formats::iso9660
