#include "platform/exceptions.h"

#include <new>

HRESULT LastErrorResult()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

HRESULT ResultFromCaughtException() noexcept
{
    try
    {
        throw;
    }
    catch (const CException& exception)
    {
        return exception.Result();
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    catch (...)
    {
        return E_FAIL;
    }
}
