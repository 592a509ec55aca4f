// engines.ini, which lies beside the engines and need not exist.
#pragma once

#include <string>
#include <vector>

std::vector<std::wstring> SettingSections();

/// Empty when the setting is missing.
std::wstring Setting(const std::wstring& section, const wchar_t* key);
