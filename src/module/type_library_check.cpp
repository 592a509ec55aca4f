// Run by the build on the finished module. Clients register and load the type library by the identifier that the
// IDL declares, so the library in the module must carry that one, as the system itself reads it.
#include "platform/com_types.h"

#include <TQ_OrvaneSDK.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
    {
        fputws(L"usage: type_library_check MODULE\n", stderr);
        return 2;
    }
    CComPtr<ITypeLib> library;
    if (const HRESULT loaded = LoadTypeLibEx(argv[1], REGKIND_NONE, library.Put()); FAILED(loaded))
    {
        fwprintf(stderr, L"%ls: no type library (0x%08lx)\n", argv[1], loaded);
        return 1;
    }
    TLIBATTR* attributes;
    if (FAILED(library->GetLibAttr(&attributes)))
        return 1;
    const GUID found = attributes->guid;
    library->ReleaseTLibAttr(attributes);
    if (found != LIBID_TQ_OrvaneSDKLib)
    {
        wchar_t carried[40], declared[40];
        StringFromGUID2(found, carried, std::size(carried));
        StringFromGUID2(LIBID_TQ_OrvaneSDKLib, declared, std::size(declared));
        fwprintf(stderr, L"%ls: the type library is %ls, but the IDL declares %ls\n", argv[1], carried, declared);
        return 1;
    }
    return 0;
}
