// The recording: every call as a PowerShell statement, so that what a client did can be replayed.
#pragma once

#include "diagnostics/recorded_arg.h"

#include <vector>

enum class Statement
{
    Call,    // result = object.Name(arguments)
    PropGet, // result = object.Name
    PropPut, // object.Name = argument
    ItemGet, // result = object[argument]
    ItemPut, // object[argument] = argument
    MoveNext // object.MoveNext(), then result = object.Current; a loop of them for another number of items
};

/// A wrapper, as the script knows it.
struct RecordedObject
{
    const void* address;
    const wchar_t* interfaceName;
    const wchar_t* className;
};

using RecordedArgs = std::vector<RecordedArg>;

/// No member lets a failure out: its text takes the place of the statement.
class InterfaceRecorder
{
public:
    /// Writes a call before it is made. The records that come back name the objects that it hands out.
    template <class... Kinds>
    static RecordedArgs RecordCall(Statement statement, const wchar_t* name, const RecordedObject& object,
                                   const Kinds&... arguments) noexcept
    {
        RecordedArgs records;
        Diagnose(
            [&] {
                const std::wstring declaration = DeclareObjectVar(object);
                if (statement == Statement::MoveNext)
                    return RecordMoveNext(declaration, object, ItemsAsked(arguments...));
                records = {RecordedArg(arguments)...};
                WriteStatement(declaration, statement, name, object, records);
            },
            WriteFailure);
        return records;
    }

    /// Writes the cast by which a client came from one interface of an object to another.
    static void RecordReturnedInterface(const RecordedObject& source, const RecordedObject& returned) noexcept;

private:
    /// What IEnumVARIANT::Next asks for: its first argument. Nothing else records a step of an enumerator.
    static ULONG ItemsAsked(const In<ULONG>& count, const auto&...) { return count.value; }
    static ULONG ItemsAsked(const auto&...) { return 1; }

    static std::wstring DeclareObjectVar(const RecordedObject& object);
    static void RecordMoveNext(const std::wstring& declaration, const RecordedObject& object, ULONG asked);
    static void WriteStatement(std::wstring text, Statement statement, const wchar_t* name,
                               const RecordedObject& object, std::span<const RecordedArg> records);
    static void WriteRecording(std::wstring_view text) noexcept;
    static void WriteFailure(std::wstring_view text) noexcept;
};
