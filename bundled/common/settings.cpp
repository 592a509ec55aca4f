/*
 * Reads engines.ini through the Windows profile functions, afresh on each call. One helper fetches
 * a value or the list of section names, which SettingSections then splits.
 */
#include "common/settings.h"

#include "platform/module.h"

namespace
{
/// With a null section, the names of all sections, each with its terminator.
std::wstring Read(const wchar_t* section, const wchar_t* key)
{
    const std::wstring path = ModuleFolder() + L"engines.ini";
    for (std::wstring text(MAX_PATH, L'\0');; text.resize(text.size() * 2))
    {
        const DWORD length = GetPrivateProfileStringW(section, key, L"", text.data(), text.size(), path.c_str());
        // A cut-off answer has the length size - 1, or size - 2 for a list, so either one doubles
        // the buffer.
        if (length + 2 < text.size())
            return text.substr(0, length);
    }
}
} // namespace

std::vector<std::wstring> SettingSections()
{
    const std::wstring names = Read(nullptr, nullptr);
    std::vector<std::wstring> sections;
    // "A\0BC\0" gives starts at 0 and 2, and ends at 5.
    for (size_t start = 0; start < names.size(); start += sections.back().size() + 1)
        sections.emplace_back(names.c_str() + start);
    return sections;
}

std::wstring Setting(const std::wstring& section, const wchar_t* key) { return Read(section.c_str(), key); }
