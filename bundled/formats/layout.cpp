#include "formats/layout.h"

#include "formats/fault.h"

#include <utility>

namespace formats
{

Layout::Layout(const Volume& volume, uint32_t firstBlock)
    : volume(volume), entries{{&volume.root, kRoot}}, end(firstBlock)
{
    uint32_t index = kRoot;
    uint64_t fileBlocks = 0;
    for (int depth = 0; index < entries.size(); ++depth)
    {
        for (const size_t levelEnd = entries.size(); index < levelEnd; ++index)
        {
            const Node& node = *entries[index].node;
            Require(depth <= kMaxDepth || !node.folder, Fault::Unsupported);
            // Not left to Reserve: the directories come first, and they grow with the sizes that files claim.
            fileBlocks += BlocksFor(node.size);
            Require(fileBlocks <= UINT32_MAX, Fault::TooLarge);
            entries[index].firstChild = entries.size();
            for (const Node& child : node.children)
                entries.push_back({&child, index});
        }
    }
}

uint32_t Layout::Reserve(uint64_t bytes)
{
    Require(BlocksFor(bytes) <= UINT32_MAX - end, Fault::TooLarge);
    return std::exchange(end, end + BlocksFor(bytes));
}

} // namespace formats
