// Owning types for Windows handles, and an action that runs when a scope is left.
#pragma once

#include <windows.h>

#include <utility>

/// Owns a handle that `Close` frees. INVALID_HANDLE_VALUE counts as no handle, like null.
template <class Handle, auto Close>
class TUniqueHandle
{
public:
    TUniqueHandle() = default;
    explicit TUniqueHandle(Handle handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    TUniqueHandle(TUniqueHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    ~TUniqueHandle() { Reset(); }

    TUniqueHandle& operator=(TUniqueHandle other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }

    explicit operator bool() const { return m_handle != nullptr; }
    Handle Get() const { return m_handle; }

    /// Where a function may store a new handle.
    Handle* Put()
    {
        Reset();
        return &m_handle;
    }

    void Reset()
    {
        if (m_handle)
            Close(std::exchange(m_handle, nullptr));
    }

private:
    Handle m_handle = nullptr;
};

using CHandle = TUniqueHandle<HANDLE, CloseHandle>;
using CFindHandle = TUniqueHandle<HANDLE, FindClose>;
using CRegKey = TUniqueHandle<HKEY, RegCloseKey>;
using CWindowHandle = TUniqueHandle<HWND, DestroyWindow>;

/// Runs an action, which must not throw, on every way out of a scope unless dismissed.
template <class Action>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;

    ~ScopeExit()
    {
        if (m_bArmed)
            m_action();
    }

    void Dismiss() { m_bArmed = false; }

private:
    Action m_action;
    bool m_bArmed = true;
};
