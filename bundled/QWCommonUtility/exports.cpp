#include "engines/QWCommonUtility.h"

#include "common/boundary.h"

namespace
{
std::string LocaleText(LANGID language, LCTYPE type)
{
    char text[LOCALE_NAME_MAX_LENGTH];
    if (!GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), type, text, std::size(text)))
        ThrowLastError();
    return text;
}
} // namespace

/// The ISO codes are short enough to lie within the caller's strings, so no memory changes hands.
BOOL CqwGlobalAPI::qwGetMUILanguage(std::string& language, std::string& region, UINT& primaryId, UINT& subId, void*)
{
    return SUCCEEDED(ResultOf([&] {
        const LANGID id = GetUserDefaultUILanguage();
        language = LocaleText(id, LOCALE_SISO639LANGNAME);
        region = LocaleText(id, LOCALE_SISO3166CTRYNAME);
        primaryId = PRIMARYLANGID(id);
        subId = SUBLANGID(id);
    }));
}
