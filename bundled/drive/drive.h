// A file-backed drive of engines.ini. All its state lies in its folder and in named kernel objects, so every engine
// and every process sees the same drive. Failures throw a CException.
#pragma once

#include "drive/disc.h"
#include "platform/handles.h"

#include <functional>
#include <optional>
#include <vector>

class CDrive
{
public:
    /// What a process can hold on a drive. A claim ends with its handle, and so with its holder.
    enum class Claim
    {
        Job,
        DoorLock,
        Reservation
    };

    /// The drives in the order of their letters. `leftOut` hears of each bad entry and why it is bad.
    static std::vector<CDrive> All(const std::function<void(const std::wstring& why)>& leftOut = {});
    static std::optional<CDrive> Find(int letter);
    /// Fails with ERROR_INVALID_DRIVE.
    static CDrive Get(int letter);

    int Letter() const { return m_nLetter; }
    /// Whatever its case.
    bool HasLetter(int letter) const;
    /// With its closing backslash.
    const std::wstring& Folder() const { return m_folder; }
    /// What the autoloader feeds the drive with.
    Disc BlankDisc() const { return {m_pMedium, m_nBlocks}; }

    bool IsTrayOpen() const;
    void SetTrayOpen(bool open) const;
    /// Fails with ERROR_NOT_READY while the tray is open, and with ERROR_DISK_CORRUPT for a damaged state or image.
    Disc LoadedDisc() const;

    bool IsClaimed(Claim claim) const;
    /// Whether a job runs on the drive or another process has reserved it.
    bool IsBusy() const;

    /// Keeps a claim while it lives.
    struct ClaimHandle
    {
        CHandle own, shared; // `shared` goes first, or the claim would for a moment look like another process's
    };

    /// Fails with ERROR_BUSY when another process has a job or a reservation, or for a second job.
    [[nodiscard]] ClaimHandle Take(Claim claim) const;

private:
    friend class CDriveLock;

    CDrive(int letter, std::wstring folder, const Medium* medium, DWORD blocks);

    /// None for a bad entry, with the reason in `fault`.
    static std::optional<CDrive> FromSettings(const std::wstring& section, const wchar_t*& fault);

    std::wstring ObjectName(const wchar_t* role) const;
    std::wstring ClaimName(Claim claim, DWORD process = 0) const;
    bool IsClaimedElsewhere(Claim claim) const;

    int m_nLetter;
    std::wstring m_folder;
    const Medium* m_pMedium;
    DWORD m_nBlocks;
};

/// Keeps all other threads and processes from a drive's state, for a moment. A thread may nest these.
class CDriveLock
{
public:
    explicit CDriveLock(const CDrive& drive);
    ~CDriveLock() { ReleaseMutex(m_mutex.Get()); }

private:
    CHandle m_mutex;
};
