/*
 * Turns one argument of a call into PowerShell text: a part for the statement itself and, where
 * needed, a declaration to stand before it. Inputs become literals or the variables of objects
 * that are already named, outputs get new variables. For an interface that is handed out, the
 * record keeps the address of the client's slot, which is filled by the call. So
 * RegisterOutObjectName belongs after the call, while that slot still exists.
 */
#include "diagnostics/recorded_arg.h"

#include "diagnostics/script_variables.h"
#include "diagnostics/settings.h"
#include "platform/exceptions.h"

namespace
{
template <class Element, class Literal>
std::wstring ArrayLiteral(const SAFEARRAY* array, Literal literal)
{
    const auto elements = ElementsOf<Element>(array);
    if (!elements)
        throw DiagnosticFailure::Unsupported(DiagnosticFailure::kRecordedArray);
    std::wstring list;
    // An empty list marks the first element, which works because no literal is ever empty.
    for (const Element& element : *elements)
        list += (list.empty() ? L"" : L",") + literal(element);
    // PowerShell reads () as an expression that is missing, and (x) as x itself: one element needs the comma that
    // makes an array of it.
    if (elements->empty())
        return L"@()";
    // 1 and 2 give (1,2), a single 1 gives (,1), and an array that holds just that first array
    // gives (,(1,2)), so the nesting survives.
    return (elements->size() == 1 ? L"(," : L"(") + list + L')';
}
} // namespace

std::wstring RecordedArg::EnumLiteral(const EnumTable& table, int value)
{
    const wchar_t* constant = table.NameOf(value);
    // The number passes the same value, and a script that does not parse would replay nothing.
    return constant ? L'[' + ScriptType(table.name) + L"]::" + constant : Format(L"%d <# Unknown Type #>", value);
}

std::wstring RecordedArg::NameInInterface(const void* object)
{
    std::wstring name = GetObjectVarName(object);
    return !name.empty() ? name : throw DiagnosticFailure::Unexpected(DiagnosticFailure::kUnnamedArgument);
}

// Differs from NameInInterface in the failure alone, whose number tells an object inside a VARIANT
// from one passed directly.
std::wstring RecordedArg::NameInDispatch(const void* object)
{
    std::wstring name = GetObjectVarName(object);
    return !name.empty() ? name : throw DiagnosticFailure::Unsupported(DiagnosticFailure::kUnnamedVariantObject);
}

std::wstring RecordedArg::VariantLiteral(const VARIANT& variant, int depth)
{
    // As deep as the trace shows them. A client's nesting has no limit, but the stack has.
    const auto elements = [depth](const VARIANT& element) {
        // The limit applies to plain elements too: with a limit of 2, an array of numbers passes,
        // but the numbers of an array within it throw. An empty array never gets here and passes
        // at any depth.
        if (depth >= DiagSettings::maxTraceLevel)
            throw DiagnosticFailure::Unsupported(DiagnosticFailure::kRecordedArray);
        return VariantLiteral(element, depth + 1);
    };
    switch (variant.vt)
    {
    case VT_EMPTY:
    case VT_NULL:
        return L"$null";
    case VT_I4:
        return Format(L"%d", variant.lVal);
    case VT_BSTR:
        return ScriptString(variant.bstrVal);
    case VT_DISPATCH:
        return NameInDispatch(variant.pdispVal);
    case VT_ARRAY | VT_VARIANT:
        return ArrayLiteral<VARIANT>(variant.parray, elements);
    case VT_ARRAY | VT_BSTR:
        // Strings cannot nest, so this needs no depth.
        return ArrayLiteral<BSTR>(variant.parray, ScriptString);
    }
    const bool isArray = (variant.vt & (VT_ARRAY | VT_BYREF)) == VT_ARRAY;
    throw DiagnosticFailure::Unsupported(isArray ? DiagnosticFailure::kRecordedArray
                                                 : DiagnosticFailure::kRecordedVariant);
}

void RecordedArg::DeclareVariable(std::wstring_view stem)
{
    varName = NewScriptVar(stem);
    // The statement assigns to a result, which creates the variable; it needs no line before it.
    if (isResult)
    {
        text = varName;
        return;
    }
    // [ref] applies only to a variable that exists.
    text = L"[ref]" + varName;
    declaration = varName + L" = $Null\n";
}

void RecordedArg::DeclareInterface(Direction direction, std::wstring_view typeName, void* const* slot)
{
    // IBurnPrj** gives the stem IBurnPrj.
    DeclareVariable(typeName.substr(0, typeName.find(L'*')));
    pValue = slot;
    if (direction == Direction::InOut)
    {
        // Replaces the $Null line, so that the variable starts as the object the client passed in.
        // An object without a name becomes $null here instead of a failure.
        const std::wstring passed = slot && *slot ? GetObjectVarName(*slot) : L"";
        declaration = varName + L'=' + (passed.empty() ? L"$null" : passed) + L'\n';
    }
}

void RecordedArg::DeclareInVariant(const VARIANT& variant)
{
    text = NewScriptVar(L"var");
    declaration = text + L'=' + VariantLiteral(variant) + L'\n';
}

void RecordedArg::RegisterOutObjectName() const noexcept
{
    // Set by DeclareInterface alone, so a record of another kind does nothing.
    if (pValue)
        Quietly([this] { SetObjectVarName(*pValue, varName); });
}
