/*
 * Composes the lines of the replay script. WriteStatement puts all declarations first, then joins
 * result, object and member into one statement; RecordMoveNext does this for a step of an
 * enumerator, and RecordReturnedInterface for a cast. They share the table behind GetObjectVarName
 * and SetObjectVarName: an object has to be in it before a statement can name it, which is why
 * DeclareObjectVar comes first. A failure on the way is written as a comment.
 */
#include "diagnostics/recorder.h"

#include "diagnostics/script_variables.h"
#include "diagnostics/settings.h"

namespace
{
/// What follows the object's variable in a statement.
std::wstring Member(Statement statement, const std::wstring& name, std::span<const RecordedArg> arguments)
{
    // The result is already taken off the arguments here. PropPut and ItemGet need at least one
    // that is left and ItemPut two, as the indexes are not checked.
    switch (statement)
    {
    case Statement::PropGet:
        return L'.' + name;
    case Statement::PropPut:
        return L'.' + name + L" = " + arguments[0].text;
    case Statement::ItemGet:
        return L'[' + arguments[0].text + L']';
    case Statement::ItemPut:
        return L'[' + arguments[0].text + L"] = " + arguments[1].text;
    default:
        std::wstring list;
        for (const RecordedArg& argument : arguments)
            list += (list.empty() ? L"" : L", ") + argument.text;
        return L'.' + name + L'(' + list + L')';
    }
}

std::wstring Cast(const std::wstring& variable, const RecordedObject& source, const RecordedObject& returned)
{
    // PowerShell cannot cast to IEnumerable, but a wrapper of the object's own class is one.
    if (returned.interfaceName == std::wstring_view(L"IEnumerable"))
        return Format(L"[System.Runtime.InteropServices.Marshal]::CreateWrapperOfType(%s, [Type]::GetType(\"%s, %s\"))",
                      variable.c_str(), ScriptType(source.className).c_str(), kInteropNamespace.data());
    return L'[' + ScriptType(returned.interfaceName) + L']' + variable;
}
} // namespace

void InterfaceRecorder::RecordReturnedInterface(const RecordedObject& source, const RecordedObject& returned) noexcept
{
    Diagnose(
        [&] {
            const std::wstring variable = GetObjectVarName(source.address);
            if (variable.empty())
                throw DiagnosticFailure::Unexpected(DiagnosticFailure::kUnnamedCastSource);
            // An object keeps its first name; a second cast to the same address writes nothing.
            if (!GetObjectVarName(returned.address).empty())
                return;
            const std::wstring name = NewScriptVar(returned.interfaceName);
            SetObjectVarName(returned.address, name);
            WriteRecording(name + L" = " + Cast(variable, source, returned) + L'\n');
        },
        WriteFailure);
}

// Returns the line that creates the object, or nothing when it has a name. The variable is called
// after the interface, but New-Object needs the class.
std::wstring InterfaceRecorder::DeclareObjectVar(const RecordedObject& object)
{
    if (!GetObjectVarName(object.address).empty())
        return {};
    const std::wstring name = NewScriptVar(object.interfaceName + std::wstring(L"_"));
    SetObjectVarName(object.address, name);
    return name + L" = New-Object " + ScriptType(object.className) + L'\n';
}

// A script walks an enumerator one item at a time, and Next gives as many as are left, up to the number asked for.
void InterfaceRecorder::RecordMoveNext(const std::wstring& declaration, const RecordedObject& object, ULONG asked)
{
    // The usual case becomes two plain statements. The object's declaration goes with the first of
    // them, so the second passes none.
    if (asked == 1)
    {
        WriteStatement(declaration, Statement::Call, L"MoveNext", object, {});
        const RecordedArg current(Ret<VARIANT*>{});
        return WriteStatement({}, Statement::PropGet, L"Current", object, {&current, 1});
    }
    // Asking for 3 gives a loop that tests its counter before MoveNext, so it does not step past
    // the third item and lose it for the next call. Asking for 0 takes no step at all. Each item
    // replaces the one before in the same variable.
    const std::wstring enumerator = GetObjectVarName(object.address), step = NewScriptVar(L"var");
    const RecordedArg current(Ret<VARIANT*>{});
    WriteRecording(declaration + Format(L"for (%s = 0; %s -lt %u -and %s.MoveNext(); %s++) { %s = %s.Current }\n",
                                        step.c_str(), step.c_str(), asked, enumerator.c_str(), step.c_str(),
                                        current.text.c_str(), enumerator.c_str()));
}

// The text comes in holding the object's own declaration, or empty, and grows in the order in
// which PowerShell must run it.
void InterfaceRecorder::WriteStatement(std::wstring text, Statement statement, const wchar_t* name,
                                       const RecordedObject& object, std::span<const RecordedArg> records)
{
    for (const RecordedArg& record : records)
        text += record.declaration;
    // A result is recognised in the last place only, where the retval parameter of a COM method
    // stands.
    if (!records.empty() && records.back().isResult)
    {
        text += records.back().text + L" = ";
        // Shortens the view, not the vector behind it, so RecordCall still returns the result's
        // record.
        records = records.first(records.size() - 1);
    }
    WriteRecording(text + GetObjectVarName(object.address) + Member(statement, name, records) + L'\n');
}

void InterfaceRecorder::WriteRecording(std::wstring_view text) noexcept { DiagSettings::WriteRecording(text); }

// As a comment the failure leaves the rest of the script fit to run.
void InterfaceRecorder::WriteFailure(std::wstring_view text) noexcept { WriteRecording(ScriptComment(text)); }
