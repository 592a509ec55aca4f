#include "platform/text.h"

#include <cstdarg>
#include <cstdio>

namespace
{
template <class Char>
std::basic_string<Char> FormatWith(int (*measure)(const Char*, va_list),
                                   int (*print)(Char*, size_t, const Char*, va_list), const Char* format,
                                   va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    std::basic_string<Char> text(std::max(measure(format, copy), 0), Char{});
    va_end(copy);
    print(text.data(), text.size(), format, arguments);
    return text;
}
} // namespace

std::string ToAnsi(std::wstring_view text, UINT codePage)
{
    // A look-alike would make a path name another file, and the one of a full-width slash even another folder.
    const bool isUtf8 = (codePage == CP_ACP ? GetACP() : codePage) == CP_UTF8;
    const DWORD flags = isUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const auto convert = [&](char* buffer, int size) {
        return WideCharToMultiByte(codePage, flags, text.data(), text.size(), buffer, size, nullptr, nullptr);
    };
    std::string result(convert(nullptr, 0), '\0');
    convert(result.data(), result.size());
    return result;
}

std::wstring ToWide(std::string_view text, UINT codePage)
{
    std::wstring result(text.size(), L'\0');
    result.resize(MultiByteToWideChar(codePage, 0, text.data(), text.size(), result.data(), result.size()));
    return result;
}

std::wstring Format(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::wstring text = FormatWith(_vscwprintf, _vsnwprintf, format, arguments);
    va_end(arguments);
    return text;
}

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatWith(_vscprintf, _vsnprintf, format, arguments);
    va_end(arguments);
    return text;
}

std::string TimeOfDay()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return Format("%04d-%02d-%02d %02d:%02d:%02d:%03d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                  now.wSecond, now.wMilliseconds);
}

std::wstring SystemMessage(HRESULT result)
{
    wchar_t buffer[1024];
    std::wstring text(buffer,
                      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, result,
                                     MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, std::size(buffer), nullptr));
    text.erase(text.find_last_not_of(L"\r\n") + 1);
    return text;
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name)
{
    std::wstring path(folder);
    if (!path.empty() && !path.ends_with(L'\\') && !path.ends_with(L'/'))
        path += L'\\';
    return path.append(name);
}
