/*
 * Learns from the descriptors at a session's start which file systems it has, and turns the best
 * of them into one tree of nodes. UDF is tried first, and ISO 9660 with or without Joliet serves
 * when UDF is not announced or yields no volume. The boot image comes last, because the finished
 * tree helps to tell where an image of unknown length ends. File contents are not read here: nodes
 * carry extents, which ReadContent later follows on the same disc.
 */
#include "formats/volume_reader.h"

#include "formats/el_torito.h"
#include "formats/iso9660_reader.h"
#include "formats/udf_reader.h"

namespace formats
{
namespace
{

constexpr uint32_t kMostDescriptors = 64;
constexpr uint64_t kPieceSize = 1 << 20;

/// What the descriptors at the start of a session announce.
struct Announcement
{
    std::optional<iso9660::VolumeDescriptor> primary, joliet;
    std::optional<uint32_t> bootCatalog;
    bool udf = false;
};

Announcement ReadDescriptors(CMetadataReader& disc, uint32_t firstBlock)
{
    Announcement found;
    const uint64_t first = uint64_t{firstBlock} + iso9660::kFirstDescriptorBlock;
    // The scan ends after 64 blocks, at the end of the disc or at the first unknown identifier. A
    // CD001 descriptor of another type does not end it, since those of UDF come after the ones of
    // ISO 9660.
    for (uint64_t block = first; block < first + kMostDescriptors && disc.Contains({OffsetOf(block), kBlockSize});
         ++block)
    {
        const Bytes bytes = disc.ReadBlock(block);
        const auto descriptor = Load<iso9660::VolumeDescriptor>(bytes);
        const auto& [type, standard, version] = descriptor.header;
        if (Holds(standard, "NSR02") || Holds(standard, "NSR03"))
            found.udf = true;
        else if (Holds(standard, "BEA01"))
            continue;
        else if (!Holds(standard, "CD001"))
            break;
        else if (type == iso9660::kPrimary && !found.primary)
            found.primary = descriptor;
        else if (iso9660::IsJoliet(descriptor) && !found.joliet)
            found.joliet = descriptor;
        else if (type == iso9660::kBootRecord && !found.bootCatalog)
            found.bootCatalog = el_torito::FindCatalog(bytes);
    }
    return found;
}

Volume ReadIso9660(CMetadataReader& disc, const Announcement& found)
{
    const iso9660::VolumeDescriptor& best = found.joliet ? *found.joliet : *found.primary;
    Volume volume;
    // A new Volume starts out as kJoliet, so the bits are cleared here and ReadVolume adds the
    // ones that were found.
    volume.fileSystems = 0;
    volume.root = iso9660::ReadTree(disc, best);

    // Joliet's title has more characters to choose from, but only half the length.
    const std::wstring primaryTitle = iso9660::ReadTitle(*found.primary);
    volume.title = iso9660::ReadTitle(best);
    // A Joliet title cut to "HOLIDAY PICTURES" gives way to a primary title "HOLIDAY PICTURES 2",
    // which begins with it. An empty Joliet title begins every title, so the primary one replaces
    // it too.
    if (primaryTitle.starts_with(volume.title))
        volume.title = primaryTitle;
    return volume;
}

/// Shortens an extent to the file that starts where it does, or else up to the next file.
void FitBetweenFiles(Extent& extent, const Node& node)
{
    if (!node.extents.empty() && node.extents.front().offset >= extent.offset)
    {
        // For an image at block 100, a file at block 110 limits it to 10 blocks, or 20480 bytes. A
        // file at block 100 itself is the image under a name, so its own size counts. Files that
        // start earlier are passed over.
        const uint64_t distance = node.extents.front().offset - extent.offset;
        extent.size = std::min(extent.size, distance == 0 ? node.size : distance);
    }
    for (const Node& child : node.children)
        FitBetweenFiles(extent, child);
}

/// A disc whose boot image is damaged still has its files, so that is no failure.
std::optional<Node> ReadBootImage(CMetadataReader& disc, uint32_t catalog, uint64_t end, const Node& root)
{
    if (!disc.Contains({OffsetOf(catalog), kBlockSize}))
        return {};
    std::optional<Extent> extent = el_torito::FindImage(disc.ReadBlock(catalog));
    // Size 0 stands for an unknown length: the image first gets everything up to the end of the
    // disc and is then cut back by the files of the tree.
    if (extent && extent->size == 0 && extent->offset < end)
    {
        extent->size = end - extent->offset;
        FitBetweenFiles(*extent, root);
    }
    if (!extent || extent->size == 0 || !disc.Contains(*extent))
        return {};

    Node image;
    disc.Extend(image, *extent);
    return image;
}

} // namespace

std::optional<Volume> ReadVolume(const DiscSource& source, uint32_t firstBlock)
{
    CMetadataReader disc(source);
    const Announcement found = ReadDescriptors(disc, firstBlock);
    if (!found.primary && !found.udf)
        return {};

    std::optional<Volume> volume = found.udf ? udf::ReadVolume(disc, firstBlock) : std::nullopt;
    if (!volume)
    {
        Require(found.primary.has_value(), Fault::Unsupported);
        volume = ReadIso9660(disc, found);
    }
    // The bits are added to those already set, so a disc with both UDF and Joliet reports both
    // although only one tree was read.
    if (found.primary)
        volume->fileSystems |= found.joliet ? kJoliet : kIso9660;
    if (found.bootCatalog)
        volume->bootImage = ReadBootImage(disc, *found.bootCatalog, source.Size(), volume->root);
    return volume;
}

void ReadContent(const DiscSource& disc, const Node& file, const std::function<void(std::span<uint8_t>)>& consume)
{
    Bytes buffer(std::min(file.size, kPieceSize));
    for (const Extent& extent : file.extents)
    {
        for (uint64_t done = 0; done < extent.size; done += buffer.size())
        {
            // The last piece of an extent may be shorter: 2.5 MiB arrive as 1, 1 and 0.5 MiB. Each
            // extent starts a new piece, and the zeros of an unrecorded one are filled in every
            // time because the consumer may have changed the buffer.
            const auto piece = std::span(buffer).first(std::min<uint64_t>(extent.size - done, buffer.size()));
            if (extent.offset == Extent::kUnrecorded)
                std::ranges::fill(piece, 0);
            else
                disc.Read(extent.offset + done, piece);
            consume(piece);
        }
    }
}

} // namespace formats
