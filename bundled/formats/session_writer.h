// Writing a volume as one session of a disc: a first pass assigns the blocks, a second streams them.
#pragma once

#include "formats/volume.h"

#include <memory>

namespace formats
{

/// Takes a session's bytes in order. It ends the writing by throwing.
struct SessionSink
{
    virtual void Write(ByteView bytes) = 0;

    /// Must put out exactly `file.size` bytes, which is never 0; the writer fills the last block. A file with
    /// extents is asked for only when it cannot stay where it is: ReadContent then gives its bytes.
    virtual void WriteFile(const Node& file) = 0;
};

/// Every session starts with this many blocks, which lead to its file systems and hold nothing else.
constexpr uint32_t kHeadBlocks = 257;

class CSessionWriter
{
public:
    /// Lays the volume out, touching no file. The volume must stay as it is while the writer lives.
    /// A session with a `firstBlock` above 0 refers to the files that have extents instead of writing them again.
    /// Fails for what the file systems cannot hold.
    explicit CSessionWriter(const Volume& volume, uint32_t firstBlock = 0);
    ~CSessionWriter();

    /// Exactly what Write puts out.
    uint32_t Blocks() const;

    /// Gives the same bytes every time, so a sink that compares verifies a disc.
    void Write(SessionSink& sink) const;

    /// The kHeadBlocks blocks that, written over the start of an image file, make a later session the one
    /// that every reader finds there. No file of this session lies in them.
    Bytes DiscHead() const;

private:
    struct Plan;
    std::unique_ptr<const Plan> m_plan;
};

} // namespace formats
