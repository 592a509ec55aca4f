// One ISO 9660 directory hierarchy: the primary one, or Joliet's over the same files.
#pragma once

#include "formats/layout.h"
#include "formats/session_writer.h"

#include <bit>

namespace formats::iso9660
{

class CHierarchyWriter
{
public:
    /// Reserves the blocks of the path tables and the directories.
    CHierarchyWriter(Layout& layout, bool joliet);

    Bytes Descriptor() const;
    void Write(SessionSink& sink) const;

private:
    struct Child
    {
        uint32_t entry;
        Bytes name;
    };

    struct Directory
    {
        Child self;
        uint32_t parent;
        uint32_t firstSubdirectory = 0;
        std::vector<Child> children = {}; // sorted by name
        uint32_t block = 0;
        uint32_t size = 0;
    };

    std::vector<Child> SortedChildren(const Entry& folder) const;
    Bytes Records(const Directory& directory) const;
    void AppendFolder(Bytes& records, const Directory& directory, ByteView name) const;
    template <std::endian order>
    Bytes PathTable() const;
    void StoreText(std::span<uint8_t> field, std::wstring text = {}) const;

    const Layout& m_layout;
    const bool m_bJoliet;
    std::vector<Directory> m_directories; // in the order of the path table
    uint32_t m_nPathTableSize;
    uint32_t m_nLittlePathTable;
    uint32_t m_nBigPathTable;
};

} // namespace formats::iso9660
