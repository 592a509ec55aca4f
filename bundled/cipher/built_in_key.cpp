/*
 * Turns a string of hexadecimal digits, taken from the settings or else from a constant, into the
 * bytes of a key.
 */
#include "cipher/built_in_key.h"

#include "common/settings.h"
#include "platform/exceptions.h"

namespace
{
/// Published with the format, so it keeps nothing secret.
constexpr wchar_t kDefaultKey[] = L"4F7276616E6553656375726544697363";
} // namespace

Secret BuiltInKey()
{
    std::wstring digits = Setting(L"Secured", L"BuiltInKey");
    if (digits.empty())
        digits = kDefaultKey;
    // Checked before the loop, because wcstoul reports no failure: it would take a pair such as
    // "G1" for 0.
    if (digits.size() != 2 * kKeySize || digits.find_first_not_of(L"0123456789ABCDEFabcdef") != digits.npos)
    {
        OutputDebugStringW(L"engines.ini: BuiltInKey is not 32 hexadecimal digits\n");
        ThrowWin32(ERROR_BAD_CONFIGURATION);
    }
    Secret key;
    for (size_t i = 0; i < digits.size(); i += 2)
        key.push_back(wcstoul(digits.substr(i, 2).c_str(), nullptr, 16));
    return key;
}
