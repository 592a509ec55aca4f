#include "KDDEVMGR/device_manager.h"

#include "platform/exceptions.h"

#include <algorithm>

void CDeviceManager::Open()
{
    CDrive::All([](const std::wstring& why) { OutputDebugStringW((L"engines.ini: " + why + L"\n").c_str()); });
    m_bOpen = true;
}

void CDeviceManager::Close()
{
    m_bOpen = false;
    const std::lock_guard guard(m_lock);
    m_reservations.clear();
    m_doorLocks.clear();
}

// Read anew each time, as the other engines do, so that all agree after the settings have been edited.
std::vector<CDrive> CDeviceManager::Drives() const { return m_bOpen ? CDrive::All() : std::vector<CDrive>(); }

CDrive CDeviceManager::ByIndex(int index) const
{
    std::vector<CDrive> drives = Drives();
    if (index < 0 || index >= std::ssize(drives))
        ThrowWin32(ERROR_INVALID_DRIVE);
    return std::move(drives[index]);
}

int CDeviceManager::IndexOf(int letter) const
{
    const std::vector<CDrive> drives = Drives();
    const auto found = std::ranges::find_if(drives, [&](const CDrive& drive) { return drive.HasLetter(letter); });
    return found == drives.end() ? -1 : found - drives.begin();
}

void CDeviceManager::Reserve(const CDrive& drive)
{
    const std::lock_guard guard(m_lock);
    m_reservations.emplace(drive.Letter(), drive.Take(CDrive::Claim::Reservation));
}

void CDeviceManager::Release(const CDrive& drive)
{
    const std::lock_guard guard(m_lock);
    if (const auto found = m_reservations.find(drive.Letter()); found != m_reservations.end())
        m_reservations.erase(found);
}

void CDeviceManager::LockDoor(const CDrive& drive)
{
    const std::lock_guard guard(m_lock);
    m_doorLocks.emplace(drive.Letter(), drive.Take(CDrive::Claim::DoorLock));
}

void CDeviceManager::UnlockDoor(const CDrive& drive)
{
    const std::lock_guard guard(m_lock);
    m_doorLocks.erase(drive.Letter());
}
