#pragma once

#include "cue/cue_sheet.h"
#include "drive/drive.h"

#include <memory>
#include <span>

/// What is being written to a disc. Until Commit the disc reads as before, whatever happens to the job or the
/// process, so a test write is a writer that is dropped. A job has one writer at a time and must outlive it.
class CDiscWriter
{
public:
    virtual ~CDiscWriter() = default;

    /// Takes the announced blocks in order, in pieces of any size; large ones are fastest.
    virtual void Write(std::span<const BYTE> bytes) = 0;

    /// Reads back what Write was given, once all is written. The offset counts from this writer's first byte.
    virtual void ReadBack(ULONGLONG offset, std::span<BYTE> buffer) const = 0;

    /// Makes the writing the disc's content, in one step. No reader of the earlier content may be open any more.
    virtual void Commit(Closure closure) = 0;

private:
    friend class CDriveJob;

    /// `blank` is the disc as it would be once erased. With a sheet, the blocks are raw sectors.
    static std::unique_ptr<CDiscWriter> ForNewDisc(const CDrive& drive, const Disc& blank, DWORD blocks,
                                                   const CueSheet* sheet);
    static std::unique_ptr<CDiscWriter> ForSession(const CDrive& drive, const Disc& disc, DWORD blocks,
                                                   std::span<const BYTE> head);
};
