#include "diagnostics/script_text.h"

#include "platform/text.h"

#include <algorithm>

namespace
{
// PowerShell takes the typographic double quotes for plain ones.
constexpr std::wstring_view kSpecial = L"`$\"\u201C\u201D\u201E";
constexpr std::wstring_view kNamedControls = L"\a\b\t\n\v\f\r";
constexpr std::wstring_view kControlNames = L"abtnvfr";

bool IsControl(wchar_t c) { return c < L' ' || (c >= 0x7F && c <= 0x9F) || c == L'\u2028' || c == L'\u2029'; }
} // namespace

std::wstring ScriptString(const wchar_t* text)
{
    std::wstring literal = L"\"";
    for (const wchar_t c : std::wstring_view(text ? text : L"(null)"))
    {
        if (kSpecial.find(c) != kSpecial.npos)
            literal += {L'`', c};
        else if (const size_t named = kNamedControls.find(c); named != kNamedControls.npos)
            literal += {L'`', kControlNames[named]};
        else if (IsControl(c))
            literal += Format(L"$([char]0x%02X)", c); // the backtick has no name for these
        else
            literal += c;
    }
    return literal + L'"';
}

std::wstring ScriptComment(std::wstring_view text)
{
    std::wstring comment;
    for (size_t start = 0; start < text.size();)
    {
        const size_t end = std::min(text.find(L'\n', start), text.size() - 1) + 1;
        const std::wstring_view line = text.substr(start, end - start);
        comment += (line == L"\n" ? L"" : L"# ") + std::wstring(line);
        start = end;
    }
    return comment;
}
