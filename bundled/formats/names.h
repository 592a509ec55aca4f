// Fitting names to what a file system allows, and their bytes on a disc.
#pragma once

#include "formats/volume.h"

#include <string_view>

namespace formats
{

struct NameRules
{
    size_t narrowLimit; // for a name whose characters all fit in a byte
    size_t wideLimit;
    /// The character itself, or what stands in for it. The dot before a file's extension is not asked about.
    wchar_t (*fit)(wchar_t);
};

constexpr wchar_t kStandIn = L'_';

/// Replaces only what would make a name more than one step of a path.
wchar_t FitToPathStep(wchar_t character);

/// The names of a folder's children, in their order and all different. A name that fits is kept; a file's name that
/// is shortened or numbered keeps its extension.
std::vector<std::wstring> FitNames(const Node& folder, const NameRules& rules);

bool IsNarrow(std::wstring_view text);

/// At most `limit` characters, and never half a surrogate pair.
std::wstring_view Cut(std::wstring_view text, size_t limit);

/// One byte for each character or, when `wide`, two with the high one first.
Bytes Encode(std::wstring_view text, bool wide);
std::wstring Decode(ByteView bytes, bool wide);

} // namespace formats
