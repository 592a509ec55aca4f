/*
 * Keeps a drive's disc as files and changes them in two phases. New content is staged under
 * pending names; Commit checks that the old files can be replaced and writes the pending state,
 * and from then on the change counts. CompleteCommit moves it into place. A store that finds a
 * pending state finishes that change; without one it discards leftovers, unless a job has claimed
 * the drive. Load pieces the disc together from the files, even from an image put there by hand.
 */
#include "drive/disc_store.h"

#include "common/boundary.h"
#include "common/file.h"
#include "platform/text.h"

#include <climits>

namespace
{
constexpr wchar_t kStateName[] = L"disc.state";
/// Only ever pending: the change takes the disc's files away.
constexpr wchar_t kErasureName[] = L"disc.erasure";

constexpr const wchar_t* kContentNames[] = {kDataImageName, kRawImageName, kCueSheetName};
constexpr size_t kMaxTextSize = 4 << 20;

constexpr const char* kClosureNames[] = {"OpenSession", "Appendable", "Closed"};

// ParseState compares a file with this text exactly, so a change of the format makes existing
// state files count as corrupt.
std::string StateText(const Disc& disc)
{
    return Format("Media=%s\r\nBlocks=%u\r\nFormatted=%d\r\nUsed=%u\r\nState=%s\r\n", disc.medium->name.data(),
                  disc.capacity, disc.formatted, disc.usedBlocks, kClosureNames[static_cast<int>(disc.closure)]);
}

Disc ParseState(const std::string& text)
{
    char medium[16] = "";
    unsigned capacity = 0, formatted = 0, used = 0;
    // The result is not needed: a field that was not read stays empty or 0 and fails a check
    // below.
    sscanf(text.c_str(), "Media=%15s Blocks=%u Formatted=%u Used=%u", medium, &capacity, &formatted, &used);
    Disc disc{.medium = FindMedium(medium), .capacity = capacity, .formatted = formatted != 0, .usedBlocks = used};
    // The medium is tested first, because StateText reads its name. The closure is found by trying
    // each until the text matches, which also refuses Formatted=2, leading zeros and anything
    // after the end.
    if (disc.medium && capacity != 0 && capacity <= LONG_MAX && used <= capacity)
        for (const Closure closure : {Closure::OpenSession, Closure::Appendable, Closure::Closed})
            if (disc.closure = closure; StateText(disc) == text)
                return disc;
    ThrowWin32(ERROR_DISK_CORRUPT);
}

std::string ReadText(const std::wstring& path)
{
    if (CFile(path).Size() > kMaxTextSize)
        ThrowWin32(ERROR_DISK_CORRUPT);
    return ReadWholeFile(path, kMaxTextSize);
}

/// A file that is open cannot be replaced. That must show before a change counts; a passing reader is waited for.
/// The drive's folder itself may not be there yet: it is made when the change is staged.
void RequireReplaceable(const std::wstring& path)
{
    constexpr int kAttempts = 20;
    constexpr DWORD kPause = 50;
    for (int attempt = 1;; ++attempt, Sleep(kPause))
    {
        // Shares nothing, so it fails while anyone else has the file open. The handle closes
        // before the pause, so this is a test and holds no lock.
        const CHandle file(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (file || GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND)
            return;
        // Twenty attempts with 19 pauses of 50 ms wait for about a second; any other error fails
        // at once.
        if (GetLastError() != ERROR_SHARING_VIOLATION || attempt == kAttempts)
            ThrowLastError();
    }
}

/// One above the highest, so that the order stays true when earlier discs have been taken out.
int NextEjectedNumber(const std::wstring& folder)
{
    // Names without a number count as 0 and change nothing; 0003 and 0012 give 13. The upper bound
    // leaves room for the + 1, and a folder that does not exist gives 1.
    int highest = 0;
    WIN32_FIND_DATAW entry;
    const CFindHandle search(FindFirstFileW((folder + L"*").c_str(), &entry));
    for (bool found = bool(search); found; found = FindNextFileW(search.Get(), &entry))
        highest = std::clamp(_wtoi(entry.cFileName), highest, INT_MAX - 1);
    return highest + 1;
}
} // namespace

CDiscStore::CDiscStore(const CDrive& drive) : m_drive(drive), m_lock(drive)
{
    // While a job has the claim, pending files without a state may be its unfinished work, so they
    // are left alone.
    if (IsFile(PendingPath(kStateName)))
        CompleteCommit();
    else if (!drive.IsClaimed(CDrive::Claim::Job))
        Discard();
}

std::optional<Disc> CDiscStore::LoadState() const
{
    return IsFile(Path(kStateName)) ? std::optional(ParseState(ReadText(Path(kStateName)))) : std::nullopt;
}

CueSheet CDiscStore::LoadCueSheet() const
{
    std::optional<CueSheet> sheet = ParseCueSheet(ReadText(Path(kCueSheetName)));
    if (!sheet)
        ThrowWin32(ERROR_DISK_CORRUPT);
    return std::move(*sheet);
}

Disc CDiscStore::Load() const
{
    Disc disc = LoadState().value_or(m_drive.BlankDisc());
    const bool data = IsFile(Path(kDataImageName)), raw = IsFile(Path(kRawImageName));
    // Two images cannot both be the disc, and a raw image and its sheet come only together.
    if ((data && raw) || raw != IsFile(Path(kCueSheetName)))
        ThrowWin32(ERROR_DISK_CORRUPT);
    if (!data && !raw) // a state that counts blocks belongs to an image that was taken out by hand
        return disc.usedBlocks == 0 ? Disc{disc.medium, disc.capacity, disc.formatted} : m_drive.BlankDisc();

    disc.kind = raw ? DiscKind::Audio : DiscKind::Data;
    disc.imagePath = Path(raw ? kRawImageName : kDataImageName);
    // An image longer than recorded is normal only while a head is pending: the surplus is then an
    // append that is not yet committed. No recorded blocks at all means that no state describes
    // the image.
    const ULONGLONG size = CFile(disc.imagePath).Size(), recorded = ULONGLONG{disc.usedBlocks} * disc.BlockSize();
    if (recorded == 0 || size < recorded || (size > recorded && !IsFile(PendingPath(kHeadName))))
    {
        // Put there by hand.
        const ULONGLONG blocks = (size + disc.BlockSize() - 1) / disc.BlockSize();
        if (blocks > LONG_MAX)
            ThrowWin32(ERROR_DISK_CORRUPT);
        disc.usedBlocks = blocks;
        // Keeps the used blocks within the capacity, as ParseState demands of a stored state.
        disc.capacity = std::max(disc.capacity, disc.usedBlocks);
        disc.closure = Closure::Closed;
    }
    if (raw)
    {
        disc.cuePath = Path(kCueSheetName);
        // There is a last track, because the parser refuses a sheet without one. Only here can its
        // start be checked against the image.
        const CueTrack last = LoadCueSheet().tracks.back();
        if (last.start >= disc.usedBlocks)
            ThrowWin32(ERROR_DISK_CORRUPT);
        if (last.data)
        {
            disc.kind = DiscKind::Extra;
            disc.volumeBlock = last.start;
        }
    }
    return disc;
}

std::wstring CDiscStore::Stage(const wchar_t* name) const
{
    CreateFolders(m_drive.Folder());
    return PendingPath(name);
}

void CDiscStore::Commit(const Disc& disc) const
{
    // Until the pending state is written, a failure takes the staged files away again.
    ScopeExit withdraw([&] { Quietly([&] { Discard(); }); });
    // New content or an erasure removes all the old files, even those without a successor, so each
    // of them must be free.
    const bool replacing = disc.IsBlank() || IsFile(PendingPath(kDataImageName)) || IsFile(PendingPath(kRawImageName));
    for (const wchar_t* name : kContentNames)
        if (replacing || IsFile(PendingPath(name)))
            RequireReplaceable(Path(name));
    RequireReplaceable(Path(kStateName));

    // An empty marker: with no new image pending, nothing else would tell CompleteCommit to remove
    // the old one.
    if (disc.IsBlank())
        CFile(Stage(kErasureName), CFile::kCreate);
    // Must come after everything else is staged, because this file makes the change count. If
    // CompleteCommit fails after it, the next store on this drive finishes the work.
    WriteWholeFile(Stage(kStateName), StateText(disc));
    withdraw.Dismiss();
    CompleteCommit();
}

// Every step can be repeated, because a process may be killed between any two.
void CDiscStore::CompleteCommit() const
{
    // Once a new image has been moved, it is no longer pending, so a repeat does not delete it
    // here.
    if (IsFile(PendingPath(kErasureName)) || IsFile(PendingPath(kDataImageName)) || IsFile(PendingPath(kRawImageName)))
        for (const wchar_t* name : kContentNames)
            RemoveFile(Path(name));
    for (const wchar_t* name : kContentNames)
        if (IsFile(PendingPath(name)))
            RenameFile(PendingPath(name), Path(name));

    // Writing the same head again does no harm. An empty one changes nothing in the image, but
    // still marks an append for Load and Discard.
    if (IsFile(PendingPath(kHeadName)))
        if (const std::string head = ReadText(PendingPath(kHeadName)); !head.empty())
            CFile(Path(kDataImageName), CFile::kUpdate).Write(AsBytes(head));
    RemoveFile(PendingPath(kHeadName));
    RemoveFile(PendingPath(kErasureName));
    // Comes last: as long as the pending state is there, an interrupted run is repeated.
    RenameFile(PendingPath(kStateName), Path(kStateName));
}

void CDiscStore::Discard() const
{
    // This change already counts and has to be completed, not dropped.
    if (IsFile(PendingPath(kStateName)))
        return;
    // Must happen before the head is removed. Without it, Load would take the longer image for one
    // put there by hand, call it closed, and nothing would be cut off.
    if (IsFile(PendingPath(kHeadName)))
        CutOffAppendedBlocks();
    for (const wchar_t* name : {kDataImageName, kRawImageName, kCueSheetName, kHeadName, kErasureName})
        RemoveFile(PendingPath(name));
}

void CDiscStore::CutOffAppendedBlocks() const
{
    Disc disc;
    // A damaged disc is left as it is: it can still be ejected.
    if (FAILED(ResultOf([&] { disc = Load(); })) || disc.IsBlank() || disc.closure == Closure::Closed)
        return;
    CFile(disc.imagePath, CFile::kUpdate).Truncate(ULONGLONG{disc.usedBlocks} * disc.BlockSize());
}

void CDiscStore::PutAway() const
{
    std::vector<const wchar_t*> names;
    for (const wchar_t* name : {kDataImageName, kRawImageName, kCueSheetName, kStateName})
        if (IsFile(Path(name)))
            names.push_back(name);
    // Nothing to move, so no empty numbered folder is made.
    if (names.empty())
        return;

    const std::wstring ejected = Path(L"ejected\\");
    const std::wstring folder = ejected + Format(L"%04d\\", NextEjectedNumber(ejected));
    CreateFolders(folder);
    // Ignores failures, since some files may not have been moved yet. RemoveDirectoryW removes
    // only an empty folder, so a file that could not go back is not lost.
    ScopeExit putBack([&] {
        for (const wchar_t* name : names)
            MoveFileW((folder + name).c_str(), Path(name).c_str());
        RemoveDirectoryW(folder.c_str());
    });
    for (const wchar_t* name : names)
        RenameFile(Path(name), folder + name);
    putBack.Dismiss();
}
