/*
 * Writes text so that PowerShell reads back the same characters. ScriptString builds a
 * double-quoted literal and escapes what would end it, expand in it or not survive in a file;
 * WithoutLoneSurrogates replaces just the broken halves of pairs, and ScriptComment turns text
 * into comment lines.
 */
#include "diagnostics/script_text.h"

#include "platform/text.h"

#include <algorithm>

namespace
{
// PowerShell takes the typographic double quotes for plain ones.
constexpr std::wstring_view kSpecial = L"`$\"\u201C\u201D\u201E";
// The two strings run in parallel: the newline is at index 3 here and n at index 3 below, which
// gives `n. A change to one needs the same change in the other.
constexpr std::wstring_view kNamedControls = L"\a\b\t\n\v\f\r";
constexpr std::wstring_view kControlNames = L"abtnvfr";

bool IsControl(wchar_t c) { return c < L' ' || (c >= 0x7F && c <= 0x9F) || c == L'\u2028' || c == L'\u2029'; }

/// Half of a surrogate pair without its other half.
bool IsLoneSurrogate(std::wstring_view text, size_t at)
{
    if (IS_HIGH_SURROGATE(text[at]))
        return at + 1 == text.size() || !IS_LOW_SURROGATE(text[at + 1]);
    return IS_LOW_SURROGATE(text[at]) && (at == 0 || !IS_HIGH_SURROGATE(text[at - 1]));
}

// A subexpression, which PowerShell evaluates inside double quotes: 0x1B becomes $([char]0x1B).
// Its dollar sign must not be escaped, so it is added as it is.
std::wstring CharCode(wchar_t c) { return Format(L"$([char]0x%02X)", c); }
} // namespace

std::wstring ScriptString(const wchar_t* text)
{
    const std::wstring_view value = text ? text : L"(null)";
    std::wstring literal = L"\"";
    for (size_t at = 0; at < value.size(); ++at)
    {
        const wchar_t c = value[at];
        if (kSpecial.find(c) != kSpecial.npos)
            literal += {L'`', c};
        else if (const size_t named = kNamedControls.find(c); named != kNamedControls.npos)
            literal += {L'`', kControlNames[named]};
        else if (IsControl(c) || IsLoneSurrogate(value, at))
            literal += CharCode(c); // the backtick has no name for these, and half a pair is no UTF-16
        else
            literal += c;
    }
    return literal + L'"';
}

std::wstring WithoutLoneSurrogates(std::wstring_view text)
{
    std::wstring written;
    for (size_t at = 0; at < text.size(); ++at)
        written += IsLoneSurrogate(text, at) ? CharCode(text[at]) : std::wstring(1, text[at]);
    return written;
}

std::wstring ScriptComment(std::wstring_view text)
{
    std::wstring comment;
    for (size_t start = 0; start < text.size();)
    {
        // Without a final newline, find returns npos and the minimum picks the last character, so
        // the line ends with the text. The loop's condition keeps size() - 1 from wrapping on
        // empty text.
        const size_t end = std::min(text.find(L'\n', start), text.size() - 1) + 1;
        const std::wstring_view line = text.substr(start, end - start);
        // An empty line stays empty: "\nabc\n" becomes "\n# abc\n".
        comment += (line == L"\n" ? L"" : L"# ") + std::wstring(line);
        start = end;
    }
    return comment;
}
