#include "wrappers/convertible.h"

#include "dispatch_interfaces.h"
#include "platform/results.h"
#include "wrappers/wrap_map.h"

#include <algorithm>

namespace
{
bool IsDispatchInterface(REFIID iid)
{
    return std::ranges::any_of(kDispatchInterfaces, [&iid](const IID* dispatch) { return *dispatch == iid; });
}
} // namespace

STDMETHODIMP CConvertible::GetTypeCode(TypeCode* code) { return Return(code, TypeCode_Object); }

// A client trusts a VARIANT's tag and calls IDispatch on a VT_DISPATCH, so an interface that does not derive from it
// (an enumerator, a connection point container) goes as VT_UNKNOWN.
STDMETHODIMP CConvertible::ToType(_Type* type, IUnknown*, VARIANT* result)
{
    IID iid;
    CComPtr<IUnknown> converted;
    if (!type || FAILED(type->get_Guid(&iid)) || iid == IID_WrapMap ||
        FAILED(QueryInterface(iid, reinterpret_cast<void**>(converted.Put()))))
        return E_NOTIMPL;
    if (!result)
        return E_POINTER;
    return Return(result, IsDispatchInterface(iid) ? BorrowedVariant(static_cast<IDispatch*>(converted.Detach()))
                                                   : BorrowedVariant(converted.Detach()));
}
