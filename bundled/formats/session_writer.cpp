/*
 * Plans a session completely before a byte of it is written. The Plan's constructor reserves
 * blocks for the head, the file systems' structures, the boot catalog, the file contents and the
 * UDF tail, and Write then streams the same parts in the same order. The sink is told no
 * positions, so a part that is written out of turn or with another length would shift all that
 * follows away from the blocks recorded for it.
 */
#include "formats/session_writer.h"

#include "formats/el_torito.h"
#include "formats/iso9660_records.h"
#include "formats/iso9660_writer.h"
#include "formats/udf_writer.h"

namespace formats
{

/// The members that have blocks are declared, laid out and written in the same order.
struct CSessionWriter::Plan
{
    Plan(const Volume& volume, uint32_t firstBlock);

    uint32_t Place(const Node& file);
    Bytes Head(uint32_t block) const;

    const uint32_t firstBlock;
    Layout layout;
    std::optional<udf::CVolumeWriter> udf;
    std::optional<iso9660::CHierarchyWriter> primary, joliet;
    uint32_t bootCatalog = 0;
    uint32_t bootImage = 0;
    std::vector<const Node*> files;
};

CSessionWriter::Plan::Plan(const Volume& volume, uint32_t firstBlock)
    : firstBlock(firstBlock), layout(volume, firstBlock)
{
    Require(CanWrite(volume.fileSystems), Fault::Unsupported);
    layout.Reserve(OffsetOf(kHeadBlocks));

    if (volume.fileSystems & kUdf)
        udf.emplace(layout, kUdfRevisions[volume.fileSystems >> kUdfRevisionShift]);
    // Head puts out the boot and Joliet descriptors only along with the primary one, so both need
    // this hierarchy even when plain ISO 9660 was not asked for.
    if (volume.fileSystems & (kIso9660 | kJoliet) || volume.bootImage)
        primary.emplace(layout, false);
    if (volume.fileSystems & kJoliet)
        joliet.emplace(layout, true);
    if (volume.bootImage)
    {
        Require(volume.bootImage->size > 0, Fault::Unsupported);
        bootCatalog = layout.Reserve(kBlockSize);
        bootImage = Place(*volume.bootImage);
    }
    for (Entry& entry : layout.entries)
    {
        // An empty file gets no block and never reaches `files`, which keeps the promise that a
        // sink is not asked for 0 bytes. The check of the boot image's size above serves the same
        // promise.
        if (!entry.node->folder && entry.node->size > 0)
            entry.block = Place(*entry.node);
    }
    // The tail comes after the files, so it can be reserved only when all of them have their
    // place. The anchors point into it and must not be made earlier.
    if (udf)
        udf->ReserveTail(layout);
}

uint32_t CSessionWriter::Plan::Place(const Node& file)
{
    // Other writers may scatter a file, or put it where the disc's head will go. Such a file is written again.
    if (file.extents.size() == 1)
    {
        const uint64_t offset = file.extents.front().offset;
        const uint64_t block = offset / kBlockSize;
        // With a first block of 1000, a file of 10 blocks at block 300 stays there, as 310 <=
        // 1000. With a first block of 0 the last test always fails, so every file is written.
        if (offset % kBlockSize == 0 && block >= kHeadBlocks && block + BlocksFor(file.size) <= firstBlock)
            return block;
    }
    files.push_back(&file);
    return layout.Reserve(file.size);
}

Bytes CSessionWriter::Plan::Head(uint32_t block) const
{
    Bytes head(OffsetOf(iso9660::kFirstDescriptorBlock));
    if (primary)
    {
        Append(head, primary->Descriptor());
        if (bootCatalog) // a BIOS looks for it in the second descriptor only
            Append(head, el_torito::BootDescriptor(bootCatalog));
        if (joliet)
            Append(head, joliet->Descriptor());
        Append(head, BlockOf(iso9660::DescriptorHeader{iso9660::kTerminator}));
    }
    if (udf)
    {
        Append(head, udf->RecognitionSequence());
        head.resize(OffsetOf(udf::kAnchorBlock));
        Append(head, udf->AnchorAt(block + udf::kAnchorBlock));
    }
    // Even without UDF the head takes in the anchor's block, so that a later session can change to or from UDF.
    static_assert(udf::kAnchorBlock < kHeadBlocks);
    head.resize(OffsetOf(kHeadBlocks));
    return head;
}

CSessionWriter::CSessionWriter(const Volume& volume, uint32_t firstBlock)
    : m_plan(std::make_unique<Plan>(volume, firstBlock))
{
}

CSessionWriter::~CSessionWriter() = default;

uint32_t CSessionWriter::Blocks() const { return m_plan->layout.end - m_plan->firstBlock; }

void CSessionWriter::Write(SessionSink& sink) const
{
    static constexpr uint8_t kZeros[kBlockSize]{};
    const Plan& plan = *m_plan;

    sink.Write(plan.Head(plan.firstBlock));
    if (plan.udf)
        plan.udf->Write(sink);
    if (plan.primary)
        plan.primary->Write(sink);
    if (plan.joliet)
        plan.joliet->Write(sink);
    // Block 0 belongs to the head, so 0 can stand for no catalog.
    if (plan.bootCatalog)
        sink.Write(el_torito::Catalog(plan.bootImage, plan.layout.volume.bootImage->size));
    for (const Node* file : plan.files)
    {
        sink.WriteFile(*file);
        if (const size_t used = file->size % kBlockSize)
            sink.Write(std::span(kZeros).subspan(used));
    }
    if (plan.udf)
        sink.Write(plan.udf->Tail());
}

// Differs from the head that Write puts out only in the block that the UDF anchor's tag names: 256
// here, but 1256 in a session that starts at 1000. What the anchor points to is the same.
Bytes CSessionWriter::DiscHead() const { return m_plan->Head(0); }

} // namespace formats
