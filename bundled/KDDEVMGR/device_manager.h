// What this process has of the drives: their list while the manager is open, its reservations and its door locks.
#pragma once

#include "drive/drive.h"
#include "platform/lock.h"

#include <atomic>
#include <map>

class CDeviceManager
{
public:
    void Open();
    /// Also gives up every reservation and door lock.
    void Close();

    /// None while the manager is closed.
    std::vector<CDrive> Drives() const;
    // These fail with ERROR_INVALID_DRIVE.
    CDrive ByIndex(int index) const;
    CDrive ByLetter(int letter) const { return ByIndex(IndexOf(letter)); }
    /// -1 for none.
    int IndexOf(int letter) const;

    /// Reservations are counted, so that a client's outlasts the one that a burn takes and gives back.
    void Reserve(const CDrive& drive);
    void Release(const CDrive& drive);

    void LockDoor(const CDrive& drive);
    void UnlockDoor(const CDrive& drive);

private:
    std::atomic<bool> m_bOpen = false;
    CLock m_lock;
    std::multimap<int, CDrive::ClaimHandle> m_reservations;
    std::map<int, CDrive::ClaimHandle> m_doorLocks;
};

inline CDeviceManager g_devices;
