// A read-only UDF volume of one partition.
#pragma once

#include "formats/layout.h"
#include "formats/session_writer.h"
#include "formats/udf_records.h"

namespace formats::udf
{

class CVolumeWriter
{
public:
    /// Reserves the blocks of the file set, the file entries and the directories.
    CVolumeWriter(Layout& layout, uint16_t revision);

    /// The descriptors that announce UDF, after those of ISO 9660.
    Bytes RecognitionSequence() const;

    /// An anchor that will lie at this block.
    Bytes AnchorAt(uint32_t block) const;

    void Write(SessionSink& sink) const;

    /// The volume descriptors and the second anchor end the session. They must lie outside the partition, which in a
    /// later session reaches back over the earlier ones and so over this session's head.
    void ReserveTail(Layout& layout);
    Bytes Tail() const;

private:
    struct Directory
    {
        uint32_t entry;
        std::vector<std::wstring> names;
        uint32_t block = 0;
        uint32_t size = 0;
    };

    uint16_t DescriptorVersion() const;
    template <class Record>
    Bytes Sealed(const Record& record, TagId id, uint32_t block, ByteView tail = {}) const;
    Identifier Domain() const;
    LongExtent EntryExtent(uint32_t entry) const;

    Bytes VolumeSequence(uint32_t block) const;
    Bytes IntegritySequence(uint32_t block) const;
    Bytes FileSetSequence() const;
    Bytes FileEntryOf(uint32_t entry, uint32_t block, uint64_t size) const;
    Bytes Identifiers(const Directory& directory) const;
    void AppendIdentifier(Bytes& identifiers, uint32_t block, uint32_t entry, uint8_t characteristics,
                          ByteView name) const;

    const Layout& m_layout;
    const uint16_t m_nRevision;
    uint32_t m_nTail = 0;
    uint32_t m_nFileSet;
    uint32_t m_nFirstEntry;               // each entry of the layout has a block, in their order
    std::vector<Directory> m_directories; // in the same order
};

} // namespace formats::udf
