/*
 * Recognizes a project's base disc and converts single tree entries to and from stored fields. A
 * fingerprint is the checksum of the volume's title and its whole tree, written through
 * WriteEntry. ReadEntry must therefore keep to WriteEntry's order, and a change to those fields
 * also changes every fingerprint.
 */
#include "kdrBurn/base_disc.h"

namespace
{
void WriteTree(CProjectWriter& writer, const formats::Node& node)
{
    WriteEntry(writer, node);
    // The count tells apart trees that list the same entries but nest them differently.
    writer.Number<uint32_t>(node.children.size());
    for (const formats::Node& child : node.children)
        WriteTree(writer, child);
}

uint64_t Fingerprint(const formats::Volume& volume)
{
    CProjectWriter writer;
    writer.Text(volume.title);
    WriteTree(writer, volume.root);
    return Checksum(writer.Fields());
}
} // namespace

BaseDisc::BaseDisc(int letter, const Disc& disc, const formats::Volume& volume)
    : drive(letter), usedBlocks(disc.usedBlocks), fingerprint(Fingerprint(volume))
{
}

bool BaseDisc::Is(const Disc& disc) const
{
    // The cheap tests come first, as the fingerprint needs the whole volume read. The drive letter
    // is not compared, so the disc may lie in another drive.
    if (drive == 0 || disc.usedBlocks != usedBlocks)
        return false;
    const std::optional<formats::Volume> volume = VolumeOn(disc);
    return volume && Fingerprint(*volume) == fingerprint;
}

void WriteEntry(CProjectWriter& writer, const formats::Node& entry)
{
    writer.Text(entry.name);
    writer.Number(entry.folder);
    writer.Number(entry.hidden);
    writer.Number(entry.modified);
    writer.Number(entry.size);
    writer.Number<uint32_t>(entry.extents.size());
    for (const formats::Extent& extent : entry.extents)
    {
        writer.Number(extent.offset);
        writer.Number(extent.size);
    }
}

formats::Node ReadEntry(CProjectReader& reader, const BaseDisc& disc)
{
    formats::Node entry;
    entry.name = reader.Text();
    entry.folder = reader.Number<bool>();
    entry.hidden = reader.Number<bool>();
    entry.modified = reader.Number<formats::Time>();
    entry.size = reader.Number<uint64_t>();

    const uint64_t discSize = uint64_t{disc.usedBlocks} * formats::kBlockSize;
    uint64_t left = entry.size;
    for (auto count = reader.Number<uint32_t>(); count > 0; --count)
    {
        // Braces evaluate from left to right, so the offset is read before the size.
        const auto [offset, size] = entry.extents.emplace_back(
            formats::Extent{.offset = reader.Number<uint64_t>(), .size = reader.Number<uint64_t>()});
        // Subtracting avoids a sum that could wrap. On a disc of 1000 bytes, offset 900 with size
        // 200 fails, because only 100 are left.
        const bool onDisc = offset <= discSize && size <= discSize - offset;
        reader.Require(size <= left && (onDisc || offset == formats::Extent::kUnrecorded));
        left -= size;
    }
    // Extents must add up to exactly the file's size and need a base disc to lie on.
    reader.Require(entry.extents.empty() || (left == 0 && disc.drive != 0));
    reader.Require(!entry.folder || entry.size == 0);
    return entry;
}
