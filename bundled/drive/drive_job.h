// A burn's use of a drive. Failures throw a CException.
//
//     CDriveJob job(letter);
//     job.PrepareNewDisc(blocks, progress);
//     const auto writer = job.WriteDataDisc(blocks);
//     writer->Write(...);
//     writer->Commit(ClosureOf(settings));
#pragma once

#include "common/job.h"
#include "cue/cue_sheet.h"
#include "drive/disc_writer.h"
#include "drive/drive.h"

#include <memory>

/// Fails as writing this disc from its start would, for a job that must know before it begins its slow work.
void RequireRoomForNewDisc(const Disc& disc, ULONGLONG blocks, bool rawSectors = false);

/// Unlocks a drive's door when it dies: the SDK locks the door for a burn and leaves the unlocking to the engine.
/// A CDriveJob has one; a burn that can fail before it has a job needs one of its own. Any letter will do, also 0.
class CDoorRelease
{
public:
    explicit CDoorRelease(int letter) : m_nLetter(letter) {}
    CDoorRelease(const CDoorRelease&) = delete;
    ~CDoorRelease();

private:
    int m_nLetter;
};

/// Keeps a drive busy while it lives. It may move between threads.
class CDriveJob
{
public:
    /// Fails with ERROR_INVALID_DRIVE or ERROR_BUSY.
    explicit CDriveJob(int letter);

    const CDrive& Drive() const { return m_drive; }
    Disc LoadedDisc() const { return m_drive.LoadedDisc(); }

    /// Makes sure that the loaded disc may be written from its start, and reports the erase and format stages where
    /// the disc needs them. Fails with ERROR_DISK_FULL, with ERROR_WRITE_PROTECT for a used write-once disc, and with
    /// E_ABORT when the client, asked MSG_ERASE_DISC, wants to keep a used rewritable one. The earlier content goes
    /// only with the writer's Commit.
    void PrepareNewDisc(ULONGLONG blocks, CJobProgress& progress) const;

    // New discs, after PrepareNewDisc. Both fail with ERROR_DISK_FULL.
    std::unique_ptr<CDiscWriter> WriteDataDisc(ULONGLONG blocks) const;
    /// Takes raw sectors, of a data track too. The sheet's file name is the drive's affair. Fails with
    /// ERROR_UNRECOGNIZED_MEDIA unless the disc is a CD.
    std::unique_ptr<CDiscWriter> WriteAudioDisc(ULONGLONG sectors, CueSheet sheet) const;

    /// A data session that starts at the disc's `usedBlocks`. On a data disc, `head` replaces the start of disc.iso at
    /// the Commit, so that other tools find the new session. An audio disc becomes a CD-Extra disc and needs no head.
    /// Fails with ERROR_DISK_FULL, with ERROR_WRITE_PROTECT for a closed disc, and with ERROR_UNRECOGNIZED_MEDIA for
    /// a blank or a CD-Extra one.
    std::unique_ptr<CDiscWriter> AppendDataSession(ULONGLONG blocks, std::vector<BYTE> head = {}) const;

    /// Has the autoloader put the loaded disc away and load a blank one. No reader or writer may be open.
    void TakeNextDisc();
    /// The same between two copies, with the stage and the question. Fails with E_ABORT when the client declines.
    void AskForNextDisc(const CJobProgress& progress);

private:
    CDoorRelease m_door;
    CDrive m_drive;
    std::optional<CDrive::ClaimHandle> m_claim;
};
