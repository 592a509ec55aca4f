#pragma once

#include "diagnostics/GSNSDKHelper.h"
#include "diagnostics/script_text.h"
#include "enum_tables.h"

/// What one argument becomes in the script.
class RecordedArg
{
public:
    RecordedArg() = default;

    /// Takes the variables that the argument needs. Throws a DiagnosticFailure for a value that has no text.
    template <Direction D, class T>
    explicit RecordedArg(const Argument<D, T>& argument) : isResult(D == Direction::Ret)
    {
        if constexpr (D == Direction::In)
            Write(argument);
        // A script meets enumerators only through foreach, so they count as plain values.
        else if constexpr (!InterfaceSlot<T> || std::same_as<T, IEnumVARIANT**>)
            DeclareVariable();
        else
            DeclareInterface(D, argument.typeName, reinterpret_cast<void* const*>(argument.value));
    }

    /// After the call: the object that the argument handed out goes by its variable from now on.
    void RegisterOutObjectName() const noexcept;

    std::wstring declaration; // a line before the statement, or nothing
    std::wstring text;        // in the statement
    bool isResult = false;

private:
    template <class T>
    void Write(const In<T>& argument)
    {
        if constexpr (std::same_as<T, BSTR>)
            text = ScriptString(argument.masked ? kMask : argument.value);
        else if constexpr (std::same_as<T, VARIANT>)
            DeclareInVariant(argument.value);
        else if constexpr (std::is_enum_v<T>)
            text = EnumLiteral(kEnumTable<T>, argument.value);
        else if constexpr (InterfacePointer<T>)
            text = NameInInterface(argument.value);
        else
            text = Format(L"%d", int(argument.value));
    }

    static std::wstring EnumLiteral(const EnumTable& table, int value);
    static std::wstring NameInInterface(const void* object);
    static std::wstring NameInDispatch(const void* object);
    static std::wstring VariantLiteral(const VARIANT& variant, int depth = 1);

    void DeclareVariable(std::wstring_view stem = L"var");
    void DeclareInterface(Direction direction, std::wstring_view typeName, void* const* slot);
    void DeclareInVariant(const VARIANT& variant);

    std::wstring varName;
    void* const* pValue = nullptr;
};
