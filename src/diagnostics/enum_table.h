#pragma once

#include <span>

/// The names of an enumeration and of its constants.
struct EnumTable
{
    struct Constant
    {
        int value;
        const wchar_t* name;
    };

    /// Null for a value that no constant has.
    const wchar_t* NameOf(int value) const
    {
        for (const Constant& constant : constants)
            if (constant.value == value)
                return constant.name;
        return nullptr;
    }

    const wchar_t* name;
    std::span<const Constant> constants;
};

/// Defined in the generated enum_tables.h.
template <class Enumeration>
extern const EnumTable kEnumTable;
