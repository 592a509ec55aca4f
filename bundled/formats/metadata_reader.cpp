#include "formats/metadata_reader.h"

#include "formats/names.h"
#include "formats/records.h"

namespace formats
{
namespace
{

/// Only links make a reader visit anything twice, so a sound disc takes little more reading than its own size.
constexpr uint64_t kAllowanceForLinks = 64 << 20;

/// Room for millions of names.
constexpr uint64_t kLargestDirectory = 256 << 20;

constexpr NameRules kReadNames{255, 255, FitToPathStep};

} // namespace

CMetadataReader::CMetadataReader(const DiscSource& disc)
    : m_disc(disc), m_nSize(disc.Size()), m_nBudget(m_nSize + kAllowanceForLinks)
{
}

bool CMetadataReader::Contains(const Extent& extent) const
{
    return extent.offset <= m_nSize && extent.size <= m_nSize - extent.offset;
}

Bytes CMetadataReader::ReadBlock(uint64_t block)
{
    Require(Contains({OffsetOf(block), kBlockSize}));
    Spend(kBlockSize);
    Bytes bytes(kBlockSize);
    m_disc.Read(OffsetOf(block), bytes);
    return bytes;
}

Bytes CMetadataReader::ReadDirectory(uint64_t block, int depth, const Node& content)
{
    Require(m_directories.insert(block).second && content.size <= kLargestDirectory);
    Require(depth <= kMaxDepth, Fault::Unsupported);
    Spend(content.size);
    Bytes bytes;
    bytes.reserve(content.size);
    ReadContent(m_disc, content, [&](ByteView piece) { Append(bytes, piece); });
    return bytes;
}

void CMetadataReader::Extend(Node& file, const Extent& extent) const
{
    if (extent.size == 0)
        return;
    Require(extent.offset == Extent::kUnrecorded || Contains(extent));

    Extent* last = file.extents.empty() ? nullptr : &file.extents.back();
    if (last && last->offset != Extent::kUnrecorded && last->offset + last->size == extent.offset)
        last->size += extent.size;
    else
        file.extents.push_back(extent);
    file.size += extent.size;
}

void CMetadataReader::Spend(uint64_t bytes)
{
    Require(bytes <= m_nBudget);
    m_nBudget -= bytes;
}

void MendNames(Node& folder)
{
    std::vector<std::wstring> names = FitNames(folder, kReadNames);
    for (size_t child = 0; child < names.size(); ++child)
        folder.children[child].name = std::move(names[child]);
}

} // namespace formats
