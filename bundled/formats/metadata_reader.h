// What the readers of all formats share: access to a disc that no content can turn into an overrun or endless work.
#pragma once

#include "formats/volume_reader.h"

#include <unordered_set>

namespace formats
{

class CMetadataReader
{
public:
    explicit CMetadataReader(const DiscSource& disc);

    bool Contains(const Extent& extent) const;
    Bytes ReadBlock(uint64_t block);

    /// The bytes of a directory, which is known by its `block`. Fails for one that was read before or lies too deep.
    Bytes ReadDirectory(uint64_t block, int depth, const Node& content);

    /// Makes a file longer by an extent, which must lie on the disc.
    void Extend(Node& file, const Extent& extent) const;

private:
    void Spend(uint64_t bytes);

    const DiscSource& m_disc;
    const uint64_t m_nSize;
    uint64_t m_nBudget;
    std::unordered_set<uint64_t> m_directories;
};

/// Gives a folder's children names that are safe in a path and all different.
void MendNames(Node& folder);

} // namespace formats
