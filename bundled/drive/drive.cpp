/*
 * Builds drives from the settings and answers for their shared state. An entry becomes a drive
 * only after its letter, folder, medium and size pass their checks, and the first entry wins where
 * two clash. The tray's position is a marker file in the drive's folder, while claims are named
 * events that exist as long as somebody holds a handle to them. Claims are checked and taken under
 * the drive's mutex, so that two processes cannot both find a drive idle and take it.
 */
#include "drive/drive.h"

#include "common/file.h"
#include "common/settings.h"
#include "drive/disc_store.h"
#include "platform/exceptions.h"
#include "platform/module.h"
#include "platform/text.h"

#include <climits>

namespace
{
constexpr std::wstring_view kSectionPrefix = L"Drive.";
constexpr wchar_t kOpenTrayName[] = L"tray.open";

/// 0 for anything but a letter.
int CapitalLetter(int code)
{
    const int capital = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    return capital >= 'A' && capital <= 'Z' ? capital : 0;
}

/// 0 for anything but a positive number that fits a client's `long`.
DWORD ParseCount(const std::wstring& text)
{
    // An empty text passes the digit test but counts as 0. A number too large for wcstoul comes
    // back as ULONG_MAX, which the limit below also turns into 0.
    const bool digits = text.find_first_not_of(L"0123456789") == text.npos;
    const unsigned long count = digits ? wcstoul(text.c_str(), nullptr, 10) : 0;
    return count <= LONG_MAX ? count : 0;
}

std::wstring ResolveFolder(const std::wstring& setting)
{
    // A colon in second place means a drive letter, as in "C:\Discs". A plain "Discs" is put below
    // the module's folder.
    const bool absolute = setting.starts_with(L'\\') || setting.starts_with(L'/') || setting.find(L':') == 1;
    return AbsolutePath(absolute ? setting : ModuleFolder() + setting);
}

bool Exists(const std::wstring& eventName)
{
    const CHandle event(OpenEventW(SYNCHRONIZE, FALSE, eventName.c_str()));
    return event || GetLastError() == ERROR_ACCESS_DENIED; // another user's
}

CHandle CreateNamedEvent(const std::wstring& name)
{
    // The event is never signalled here; that it exists is the whole message. If the name is
    // already there, CreateEventW opens the same event, so several holders can share it.
    CHandle event(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    if (!event)
        ThrowLastError();
    return event;
}
} // namespace

CDrive::CDrive(int letter, std::wstring folder, const Medium* medium, DWORD blocks)
    : m_nLetter(letter), m_folder(std::move(folder)), m_pMedium(medium), m_nBlocks(blocks)
{
}

// Writes `fault` only for a bad entry, so a caller can preset the reason that applies when the
// entry itself is good.
std::optional<CDrive> CDrive::FromSettings(const std::wstring& section, const wchar_t*& fault)
{
    const int letter = section.size() == kSectionPrefix.size() + 1 ? CapitalLetter(section.back()) : 0;
    const std::wstring folder = Setting(section, L"Folder");
    const Medium* const medium = FindMedium(ToAnsi(Setting(section, L"Media")));
    const std::wstring blocks = Setting(section, L"Blocks");

    if (!letter)
        fault = L"its name does not end in one drive letter";
    else if (folder.empty() || folder.find_first_of(L"*?<>|\"") != folder.npos)
        fault = L"Folder is missing or not a path";
    else if (!medium)
        fault = L"Media is missing or unknown";
    else if (!blocks.empty() && !ParseCount(blocks))
        fault = L"Blocks is not a positive number";
    else if (const std::wstring path = ResolveFolder(folder); !IsFolderOnDisk(path))
        fault = L"Folder names a device, or something else that is no folder on a disk";
    else
        return CDrive(letter, JoinPath(path, L""), medium, blocks.empty() ? medium->blocks : ParseCount(blocks));
    return std::nullopt;
}

std::vector<CDrive> CDrive::All(const std::function<void(const std::wstring&)>& leftOut)
{
    std::vector<CDrive> drives;
    for (const std::wstring& section : SettingSections())
    {
        if (_wcsnicmp(section.c_str(), kSectionPrefix.data(), kSectionPrefix.size()) != 0)
            continue;
        // Stands unless FromSettings replaces it, and so is the reason given for a good entry that
        // clashes.
        const wchar_t* fault = L"an earlier drive has its letter or its folder";
        const std::optional<CDrive> drive = FromSettings(section, fault);
        const auto clashes = [&](const CDrive& other) {
            return other.Letter() == drive->Letter() || _wcsicmp(other.m_folder.c_str(), drive->m_folder.c_str()) == 0;
        };
        // The test for a drive must come first, because `clashes` dereferences it. Inserting at
        // the upper bound keeps the list sorted: E goes between D and G.
        if (drive && std::ranges::none_of(drives, clashes))
            drives.insert(std::ranges::upper_bound(drives, drive->Letter(), {}, &CDrive::Letter), *drive);
        else if (leftOut)
            leftOut(L"[" + section + L"] is left out: " + fault);
    }
    return drives;
}

std::optional<CDrive> CDrive::Find(int letter)
{
    for (CDrive& drive : All())
        if (drive.HasLetter(letter))
            return std::move(drive);
    return std::nullopt;
}

CDrive CDrive::Get(int letter)
{
    std::optional<CDrive> drive = Find(letter);
    if (!drive)
        ThrowWin32(ERROR_INVALID_DRIVE);
    return std::move(*drive);
}

// Anything but a letter gives 0 and matches no drive, since FromSettings lets none through without
// a letter.
bool CDrive::HasLetter(int letter) const { return CapitalLetter(letter) == m_nLetter; }

bool CDrive::IsTrayOpen() const { return IsFile(m_folder + kOpenTrayName); }

void CDrive::SetTrayOpen(bool open) const
{
    if (!open)
        return RemoveFile(m_folder + kOpenTrayName);
    // The drive's folder need not exist before its tray is first opened.
    CreateFolders(m_folder);
    CFile(m_folder + kOpenTrayName, CFile::kCreate);
}

Disc CDrive::LoadedDisc() const
{
    // The store's lock covers both the look at the tray and the load, so no other process can
    // commit a change between them.
    const CDiscStore store(*this);
    if (IsTrayOpen())
        ThrowWin32(ERROR_NOT_READY);
    return store.Load();
}

bool CDrive::IsClaimed(Claim claim) const
{
    // Looking at a claim keeps it alive for that moment, which nobody else must see.
    const CDriveLock lock(*this);
    return Exists(ClaimName(claim));
}

bool CDrive::IsClaimedElsewhere(Claim claim) const
{
    // Each holder has an event with its process number beside the shared one. If process 1200
    // holds a reservation, process 1300 finds the shared event but none of its own, and so knows
    // that the claim is another's. Where both hold a claim, neither sees it as elsewhere.
    return !Exists(ClaimName(claim, GetCurrentProcessId())) && Exists(ClaimName(claim));
}

bool CDrive::IsBusy() const
{
    const CDriveLock lock(*this);
    return IsClaimed(Claim::Job) || IsClaimedElsewhere(Claim::Reservation);
}

CDrive::ClaimHandle CDrive::Take(Claim claim) const
{
    const CDiscStore store(*this); // a job must not inherit what a killed one left
    // A job is refused by any other job, even one of this process, but not by this process's own
    // reservation. The other claims are refused only by what another process holds, so a process
    // can still lock the door during its own job.
    if (claim == Claim::Job ? IsBusy() : IsClaimedElsewhere(Claim::Job) || IsClaimedElsewhere(Claim::Reservation))
        ThrowWin32(ERROR_BUSY);
    CHandle own = CreateNamedEvent(ClaimName(claim, GetCurrentProcessId()));
    return {std::move(own), CreateNamedEvent(ClaimName(claim))};
}

std::wstring CDrive::ObjectName(const wchar_t* role) const
{
    // A drive is its folder, whatever letter a program's settings give it. The path itself may be too long for a name.
    std::wstring folder = m_folder;
    // Folders that differ only in case must give the same name, as they count as the same folder
    // in All.
    CharUpperBuffW(folder.data(), folder.size());
    constexpr ULONGLONG kFnvBasis = 0xCBF29CE484222325, kFnvPrime = 0x100000001B3;
    ULONGLONG hash = kFnvBasis;
    for (const wchar_t character : folder)
        hash = (hash ^ character) * kFnvPrime;
    // Every process must arrive at the same name, so a change to the hash or the format would hide
    // programs' claims and locks from each other. The Global prefix makes the name hold across
    // Windows sessions.
    return Format(L"Global\\OrvaneDrive.%016I64x.%s", hash, role);
}

// Process 0 stands for the shared event that all holders open.
std::wstring CDrive::ClaimName(Claim claim, DWORD process) const
{
    return ObjectName(Format(L"Claim%d.%u", claim, process).c_str());
}

CDriveLock::CDriveLock(const CDrive& drive) : m_mutex(CreateMutexW(nullptr, FALSE, drive.ObjectName(L"Lock").c_str()))
{
    // An abandoned mutex counts as acquired, so a process killed while holding the lock does not
    // block the drive for good. If this throws, the destructor does not run and nothing is
    // released.
    if (!m_mutex || WaitForSingleObject(m_mutex.Get(), INFINITE) == WAIT_FAILED)
        ThrowLastError();
}
