// The files of the loaded disc, and how they change in one step.
//
// A job first writes pending files, named like the disc's own with ".new" at the end; an append writes behind the end
// of the image, which a pending head announces. The pending state comes last. Once it exists the change counts, and
// whoever opens the store next completes it; without it, what is pending is thrown away when the job is gone.
#pragma once

#include "cue/cue_sheet.h"
#include "drive/drive.h"

constexpr wchar_t kDataImageName[] = L"disc.iso";
constexpr wchar_t kRawImageName[] = L"disc.bin";
constexpr wchar_t kCueSheetName[] = L"disc.cue";
/// Only ever pending: the bytes, maybe none, that replace the start of the image when an append counts.
constexpr wchar_t kHeadName[] = L"disc.head";

/// Holds the drive's lock while it lives. Only a drive's job may change its disc.
class CDiscStore
{
public:
    explicit CDiscStore(const CDrive& drive);

    /// Whatever the tray's position.
    Disc Load() const;
    CueSheet LoadCueSheet() const;

    /// Where a job writes the next content of one of the files above.
    std::wstring Stage(const wchar_t* name) const;
    /// Makes the pending files the disc, with this state. A blank disc loses its files.
    void Commit(const Disc& disc) const;
    /// Throws away what is pending, unless it counts already.
    void Discard() const;

    /// Moves the disc's files, damaged or not, to the next folder below `ejected`.
    void PutAway() const;

private:
    std::wstring Path(const wchar_t* name) const { return m_drive.Folder() + name; }
    std::wstring PendingPath(const wchar_t* name) const { return Path(name) + L".new"; }

    /// The disc as its state file has it, without kind and paths; none when there is no such file.
    std::optional<Disc> LoadState() const;
    void CompleteCommit() const;
    void CutOffAppendedBlocks() const;

    const CDrive& m_drive;
    CDriveLock m_lock;
};
