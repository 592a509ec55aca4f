#include "wrappers/convertible.h"

#include "platform/results.h"
#include "wrappers/wrap_map.h"

STDMETHODIMP CConvertible::GetTypeCode(TypeCode* code) { return Return(code, TypeCode_Object); }

STDMETHODIMP CConvertible::ToType(_Type* type, IUnknown*, VARIANT* result)
{
    IID iid;
    CComPtr<IDispatch> converted;
    if (!type || FAILED(type->get_Guid(&iid)) || iid == IID_WrapMap ||
        FAILED(QueryInterface(iid, reinterpret_cast<void**>(converted.Put()))))
        return E_NOTIMPL;
    return result ? Return(result, BorrowedVariant(converted.Detach())) : E_POINTER;
}
