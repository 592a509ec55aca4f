// What the writers of all formats share: the tree as a list, and the blocks given out so far.
#pragma once

#include "formats/volume.h"

namespace formats
{

struct Entry
{
    const Node* node;
    uint32_t parent;         // the root is its own parent
    uint32_t firstChild = 0; // the others follow in the node's order
    uint32_t block = 0;      // of a file's bytes, which lie in one run; 0 for an empty file
};

struct Layout
{
    static constexpr uint32_t kRoot = 0;

    Layout(const Volume& volume, uint32_t firstBlock);

    /// Gives out the next blocks and answers the first of them.
    uint32_t Reserve(uint64_t bytes);

    const Volume& volume;
    std::vector<Entry> entries; // level by level
    uint32_t end;               // the first block that is still free
};

} // namespace formats
