/*
 * Guards a burn's use of a drive and decides what may be written to the loaded disc. A job claims
 * the drive for its lifetime, checks the disc's kind, state and room before each writing, and then
 * leaves the work to a CDiscWriter. Erasing and formatting are only reported as stages; the old
 * content stays until a writer commits. Between copies the claim is given up briefly so that the
 * device manager can change the disc.
 */
#include "drive/drive_job.h"

#include "engines/KDDEVMGR.h"
#include "platform/exceptions.h"

namespace
{
/// The room for raw sectors also ends where a cue sheet's positions do.
DWORD CapacityFor(const Disc& disc, bool rawSectors)
{
    return rawSectors ? std::min<DWORD>(disc.capacity, kMaxCueSectors) : disc.capacity;
}
} // namespace

void RequireRoomForNewDisc(const Disc& disc, ULONGLONG blocks, bool rawSectors)
{
    if (rawSectors && disc.medium->family != DSCTYPE_CD)
        ThrowWin32(ERROR_UNRECOGNIZED_MEDIA);
    if (!disc.IsBlank() && !disc.medium->IsErasable())
        ThrowWin32(ERROR_WRITE_PROTECT);
    if (blocks > CapacityFor(disc, rawSectors))
        ThrowWin32(ERROR_DISK_FULL);
}

CDoorRelease::~CDoorRelease()
{
    if (m_nLetter > 0)
        Quietly([&] { kdsLockBurner(m_nLetter, FALSE); });
}

// The order of the members matters: m_door comes first, so the door is unlocked even when finding
// or claiming the drive throws, and in a normal end only after the claim is gone.
CDriveJob::CDriveJob(int letter)
    : m_door(letter), m_drive(CDrive::Get(letter)), m_claim(m_drive.Take(CDrive::Claim::Job))
{
}

void CDriveJob::PrepareNewDisc(ULONGLONG blocks, CJobProgress& progress) const
{
    const Disc disc = LoadedDisc();
    RequireRoomForNewDisc(disc, blocks);
    if (!disc.IsBlank())
    {
        if (!AskClient(MSG_ERASE_DISC))
            throw CException(E_ABORT);
        progress.BeginStage(FUNC_ERASECDRW);
        progress.EndStage();
    }
    if (disc.NeedsFormat())
    {
        progress.BeginStage(FUNC_FORMAT_MEDIA);
        progress.EndStage();
    }
}

std::unique_ptr<CDiscWriter> CDriveJob::WriteDataDisc(ULONGLONG blocks) const
{
    const Disc disc = LoadedDisc();
    // Checked on the disc as it is now. Passing also means that `blocks` fits the DWORD which the
    // writer takes.
    RequireRoomForNewDisc(disc, blocks);
    return CDiscWriter::ForNewDisc(m_drive, disc.Erased(), blocks, nullptr);
}

std::unique_ptr<CDiscWriter> CDriveJob::WriteAudioDisc(ULONGLONG sectors, CueSheet sheet) const
{
    const Disc disc = LoadedDisc();
    // The last track needs at least one sector: with 1000 sectors it may start at 999, but not at
    // 1000. ForNewDisc also relies on there being a last track.
    if (sheet.tracks.empty() || sheet.tracks.back().start >= sectors)
        throw CException(E_INVALIDARG);
    RequireRoomForNewDisc(disc, sectors, true);
    return CDiscWriter::ForNewDisc(m_drive, disc.Erased(), sectors, &sheet);
}

std::unique_ptr<CDiscWriter> CDriveJob::AppendDataSession(ULONGLONG blocks, std::vector<BYTE> head) const
{
    const Disc disc = LoadedDisc();
    if (disc.IsBlank() || disc.kind == DiscKind::Extra)
        ThrowWin32(ERROR_UNRECOGNIZED_MEDIA);
    if (disc.closure == Closure::Closed)
        ThrowWin32(ERROR_WRITE_PROTECT);
    // On a data disc with room for 360,000 blocks and 300,000 used, 60,000 more still fit.
    if (disc.usedBlocks + blocks > CapacityFor(disc, disc.HasAudio()))
        ThrowWin32(ERROR_DISK_FULL);
    return CDiscWriter::ForSession(m_drive, disc, blocks, head);
}

void CDriveJob::TakeNextDisc()
{
    // The device manager works the autoloader and tells the client, but only for an idle drive with a free door.
    // Meanwhile the burn's reservation keeps other processes out.
    m_claim.reset();
    kdsLockBurner(m_drive.Letter(), FALSE);
    ThrowIfFailed(kdsAutoEject(m_drive.Letter()));
    m_claim.emplace(m_drive.Take(CDrive::Claim::Job));
}

void CDriveJob::AskForNextDisc(const CJobProgress& progress)
{
    // The new disc is already loaded when the client is asked, so declining leaves it in the
    // drive.
    TakeNextDisc();
    progress.Announce(FUNC_NEXT_DISC);
    if (!AskClient(MSG_ASK_NEXT_DISC))
        throw CException(E_ABORT);
}
