#pragma once

#include <windows.h>

#include <mutex>

/// A lock for std::lock_guard; not recursive. It needs no construction or destruction, so a static one is usable
/// from the first moment of a module to its last.
class CLock
{
public:
    constexpr CLock() = default;
    CLock(const CLock&) = delete;

    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};
