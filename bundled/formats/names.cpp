/*
 * Turns a folder's names into ones that fit a file system's limits and character rule, and
 * converts text to and from one or two bytes a character. FitNames first runs every child through
 * Fit without a number, then numbers the ones that clash until each is unique. Fit asks IsNarrow
 * which limit applies and shortens with Cut, so the limits count characters, not bytes.
 */
#include "formats/names.h"

#include <algorithm>
#include <unordered_set>

namespace formats
{
namespace
{

/// A number above 0 goes between the stem and the extension.
std::wstring Fit(const Node& node, const NameRules& rules, unsigned number)
{
    std::wstring name = node.name;
    if (name.empty() || name == L"." || name == L"..")
        name = kStandIn;

    const size_t lastDot = name.rfind(L'.');
    // A dot at the very end starts no extension, and neither does a missing one, as npos is the
    // largest size_t. The name is not empty by now, so size() - 1 cannot wrap.
    const size_t dot = node.folder || lastDot >= name.size() - 1 ? name.size() : lastDot;
    std::ranges::transform(name, name.begin(), rules.fit);
    if (dot < name.size())
        name[dot] = L'.';

    const size_t limit = IsNarrow(name) ? rules.narrowLimit : rules.wideLimit;
    if (number == 0 && name.size() <= limit)
        return name;

    const std::wstring_view whole = name;
    std::wstring ending = number == 0 ? L"" : kStandIn + std::to_wstring(number);
    ending += Cut(whole.substr(dot), limit / 2);
    // With a limit of 254, a stem of 300 characters, the extension .txt and number 12, the ending
    // _12.txt takes 7 characters and 247 of the stem remain.
    return std::wstring(Cut(whole.substr(0, dot), limit - ending.size())) + ending;
}

} // namespace

wchar_t FitToPathStep(wchar_t character)
{
    return character == L'\0' || character == L'/' || character == L'\\' ? kStandIn : character;
}

std::vector<std::wstring> FitNames(const Node& folder, const NameRules& rules)
{
    std::vector<std::wstring> names(folder.children.size());
    std::unordered_set<std::wstring_view> taken(names.size());

    // The names that need no change choose first, so that none of them has to give way to a changed one.
    std::vector<size_t> changed;
    for (size_t child = 0; child < names.size(); ++child)
    {
        names[child] = Fit(folder.children[child], rules, 0);
        // The set holds views into `names`, so a string must not change once it is in. A changed
        // name is not inserted here, as the first test short-circuits; a second a.txt fails to
        // insert and becomes a_1.txt below if it is the first to be numbered.
        if (names[child] != folder.children[child].name || !taken.insert(names[child]).second)
            changed.push_back(child);
    }

    // One counter serves the whole folder: starting again at 1 for each name would take quadratic time.
    unsigned number = 0;
    for (const size_t child : changed)
    {
        while (!taken.insert(names[child]).second)
            names[child] = Fit(folder.children[child], rules, ++number);
    }
    return names;
}

bool IsNarrow(std::wstring_view text)
{
    return std::ranges::all_of(text, [](wchar_t character) { return character <= UINT8_MAX; });
}

std::wstring_view Cut(std::wstring_view text, size_t limit)
{
    const bool splitsPair = limit > 0 && limit < text.size() && (text[limit - 1] & 0xFC00) == 0xD800;
    return text.substr(0, limit - splitsPair);
}

Bytes Encode(std::wstring_view text, bool wide)
{
    Bytes bytes(text.size() * (wide ? 2 : 1));
    uint8_t* next = bytes.data();
    for (const wchar_t character : text)
    {
        if (wide)
            *next++ = static_cast<uint8_t>(character >> 8);
        *next++ = static_cast<uint8_t>(character);
    }
    return bytes;
}

std::wstring Decode(ByteView bytes, bool wide)
{
    if (!wide)
        return {bytes.begin(), bytes.end()};

    // An odd byte at the end is dropped.
    std::wstring text(bytes.size() / 2, L'\0');
    for (size_t position = 0; position < text.size(); ++position)
        text[position] = static_cast<wchar_t>(bytes[2 * position] << 8 | bytes[2 * position + 1]);
    return text;
}

} // namespace formats
