#include "platform/registrar.h"

#include "platform/exceptions.h"
#include "platform/handles.h"
#include "platform/module.h"
#include "platform/text.h"

#include <optional>
#include <vector>

namespace
{
struct Entry
{
    enum class Kind
    {
        Key,
        NoRemove,    // shared with others: never removed
        ForceRemove, // ours alone: replaced as a whole
        Value
    };

    Kind kind = Kind::Key;
    std::wstring name;
    std::optional<std::wstring> text;
    std::vector<Entry> children;
};

class CScriptParser
{
public:
    CScriptParser(std::wstring_view script, const std::map<std::wstring, std::wstring>& replacements)
        : m_rest(script), m_replacements(replacements)
    {
    }

    Entry ParseEntry()
    {
        Entry entry;
        entry.kind = Accept(L"NoRemove")      ? Entry::Kind::NoRemove
                     : Accept(L"ForceRemove") ? Entry::Kind::ForceRemove
                     : Accept(L"val")         ? Entry::Kind::Value
                                              : Entry::Kind::Key;
        entry.name = Expand(NextToken());
        if (Accept(L"=") && Accept(L"s"))
            entry.text = Expand(NextToken());
        if (Accept(L"{"))
            while (!Accept(L"}"))
                entry.children.push_back(ParseEntry());
        return entry;
    }

private:
    static constexpr std::wstring_view kBlanks = L" \t\r\n";

    /// A word, or a text between single quotes with its quotes; empty at the end.
    std::wstring_view PeekToken()
    {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kBlanks), m_rest.size()));
        return m_rest.substr(0, m_rest.starts_with(L'\'') ? m_rest.find(L'\'', 1) + 1 : m_rest.find_first_of(kBlanks));
    }

    std::wstring_view NextToken()
    {
        const std::wstring_view token = PeekToken();
        if (token.empty())
            ThrowWin32(ERROR_INVALID_DATA);
        m_rest.remove_prefix(token.size());
        return token.starts_with(L'\'') ? token.substr(1, token.size() - 2) : token;
    }

    bool Accept(std::wstring_view word) { return PeekToken() == word && !NextToken().empty(); }

    // Replacing inside tokens keeps a quote or a percent sign in the module's path from being read as script.
    std::wstring Expand(std::wstring_view token) const
    {
        const size_t open = token.find(L'%');
        if (open == token.npos)
            return std::wstring(token);
        const size_t close = token.find(L'%', open + 1);
        return std::wstring(token.substr(0, open)) +
               m_replacements.at(std::wstring(token.substr(open + 1, close - open - 1))) +
               Expand(token.substr(close).substr(1));
    }

    std::wstring_view m_rest;
    const std::map<std::wstring, std::wstring>& m_replacements;
};

/// Throws a registry failure; what is not there needs no removing.
void Check(LSTATUS status)
{
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        ThrowWin32(status);
}

void SetText(HKEY key, const wchar_t* name, const std::wstring& text)
{
    Check(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         (text.size() + 1) * sizeof(wchar_t)));
}

void Add(HKEY parent, const Entry& entry)
{
    if (entry.kind == Entry::Kind::Value)
        return SetText(parent, entry.name.c_str(), entry.text.value());
    if (entry.kind == Entry::Kind::ForceRemove)
        Check(RegDeleteTreeW(parent, entry.name.c_str()));

    CRegKey key;
    Check(RegCreateKeyExW(parent, entry.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Put(), nullptr));
    if (entry.text)
        SetText(key.Get(), nullptr, *entry.text);
    for (const Entry& child : entry.children)
        Add(key.Get(), child);
}

void Remove(HKEY parent, const Entry& entry)
{
    if (entry.kind == Entry::Kind::Value)
        return Check(RegDeleteValueW(parent, entry.name.c_str()));
    if (entry.kind != Entry::Kind::NoRemove)
        return Check(RegDeleteTreeW(parent, entry.name.c_str()));

    CRegKey key;
    Check(RegOpenKeyExW(parent, entry.name.c_str(), 0, KEY_ALL_ACCESS, key.Put()));
    if (key)
        for (const Entry& child : entry.children)
            Remove(key.Get(), child);
}

std::wstring LoadScript(UINT resource)
{
    const HRSRC found = FindResourceW(ModuleInstance(), MAKEINTRESOURCEW(resource), L"REGISTRY");
    const HGLOBAL loaded = found ? LoadResource(ModuleInstance(), found) : nullptr;
    if (!loaded)
        ThrowLastError();
    return ToWide({static_cast<const char*>(LockResource(loaded)), SizeofResource(ModuleInstance(), found)});
}
} // namespace

HRESULT UpdateRegistryFromResource(UINT resource, bool add, std::map<std::wstring, std::wstring> replacements) noexcept
{
    return Guarded([&] {
        replacements[L"MODULE"] = ModulePath();
        const Entry root = CScriptParser(LoadScript(resource), replacements).ParseEntry();
        if (root.name != L"HKCR")
            return E_INVALIDARG;
        for (const Entry& entry : root.children)
            (add ? Add : Remove)(HKEY_CLASSES_ROOT, entry);
        return S_OK;
    });
}
