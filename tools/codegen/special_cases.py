"""Everything about the wrappers that does not follow from the IDL."""

# The system's own IDL declares this one.
ENUM_VARIANT = """
interface IEnumVARIANT : IUnknown
{
    HRESULT Next([in] ULONG celt, [out] VARIANT* rgVar, [out] ULONG* pCeltFetched);
    HRESULT Skip([in] ULONG celt);
    HRESULT Reset();
    HRESULT Clone([out] IEnumVARIANT** ppEnum);
};
"""

# Declared, but implemented by no class or by the wrappers themselves.
UNWRAPPED = {"IVideoData", "IMpegFileInfo", "IMpegPublicOption", "IConvertible", "_Type"}

# Wrappers that cross apartments through a proxy instead of as plain pointers.
APARTMENT_BOUND = {"IEnumerable", "IEnumVARIANT", "IExecuteModel", "IList"}

# Parameters that the trace names differently from the type library.
DUMP_NAMES = {
    "DiscType": "discType",
    "ProjectType": "projectType",
    "SpanMethod": "spanMethod",
    "WriteMethod": "writeMethod",
}

# Parameters that reach neither the trace nor the recording.
MASKED = {"sPassword"}

# Methods that a script reaches by other means than their names.
STATEMENTS = {
    "IEnumVARIANT::Next": "MoveNext",
    "IList::get_Item": "ItemGet",
    "IList::putref_Item": "ItemPut",
}
