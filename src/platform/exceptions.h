// Failures: returned early as an HRESULT, or thrown and turned into one at a boundary.
#pragma once

#include <windows.h>

#include <exception>

#define RETURN_IF_FAILED(expression)                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        if (const HRESULT failure_ = (expression); FAILED(failure_))                                                   \
            return failure_;                                                                                           \
    } while (false)

/// A thrown failure that knows its HRESULT.
class CException : public std::exception
{
public:
    explicit CException(HRESULT result) : m_hr(result) {}

    HRESULT Result() const { return m_hr; }

private:
    HRESULT m_hr;
};

struct CMemoryException : CException
{
    CMemoryException() : CException(E_OUTOFMEMORY) {}
};

struct CNotSupportedException : CException
{
    CNotSupportedException() : CException(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)) {}
};

/// The failure that the thread's last Windows call reported; never a success.
HRESULT LastErrorResult();

inline void ThrowIfFailed(HRESULT result)
{
    if (FAILED(result))
        throw CException(result);
}

[[noreturn]] inline void ThrowWin32(DWORD error) { throw CException(HRESULT_FROM_WIN32(error)); }
[[noreturn]] inline void ThrowLastError() { throw CException(LastErrorResult()); }

/// The HRESULT of the exception being handled; E_FAIL for one of an unknown kind.
HRESULT ResultFromCaughtException() noexcept;

/// The boundary: runs work that answers an HRESULT and lets no exception out.
template <class Work>
HRESULT Guarded(Work&& work) noexcept
{
    try
    {
        return work();
    }
    catch (...)
    {
        return ResultFromCaughtException();
    }
}

/// The boundary for work whose failure has nowhere to go: clean-up, and reports from inside an engine.
template <class Work>
void Quietly(Work&& work) noexcept
{
    Guarded([&] {
        work();
        return S_OK;
    });
}
