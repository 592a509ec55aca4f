// Converting, formatting and storing text.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

/// A character without a form in the code page becomes the code page's default character.
std::string ToAnsi(std::wstring_view text, UINT codePage = CP_ACP);
std::wstring ToWide(std::string_view text, UINT codePage = CP_ACP);

/// The C runtime's own formatting, of any length. In a wide format %s takes wide text.
std::wstring Format(const wchar_t* format, ...);
std::string Format(const char* format, ...);

/// The local time of day, as 2009-12-18 15:05:09:123.
std::string TimeOfDay();

/// The system's text for a result, without its line end; empty when it has none.
std::wstring SystemMessage(HRESULT result);

/// Puts a backslash between the two unless the folder is empty or ends with a separator.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

/// The text of a fixed field of a record, which need not be terminated.
template <class Char, size_t N>
std::basic_string_view<Char> FieldText(const Char (&field)[N])
{
    return {field, std::find(field, field + N, Char{})};
}

/// Stores as much of a text as fits in a fixed field, terminated.
template <class Char, size_t N>
void StoreCut(Char (&field)[N], std::type_identity_t<std::basic_string_view<Char>> text)
{
    std::fill(field + text.copy(field, N - 1), field + N, Char{});
}

/// Stores a text in a fixed field, or leaves the field alone and answers false when it does not fit.
template <class Char, size_t N>
[[nodiscard]] bool StoreWhole(Char (&field)[N], std::type_identity_t<std::basic_string_view<Char>> text)
{
    if (text.size() >= N)
        return false;
    StoreCut(field, text);
    return true;
}
