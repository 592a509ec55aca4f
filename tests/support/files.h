// Files for tests. Relative paths lie in the test's own folder; failures throw.
#pragma once

#include <string>
#include <string_view>

/// Makes the folders on the way too.
void WriteBytes(const std::wstring& path, std::string_view bytes);
std::string ReadBytes(const std::wstring& path);

void MakeFolders(const std::wstring& path);
bool Exists(const std::wstring& path);
std::wstring FullPath(const std::wstring& path);

/// Bytes without a pattern; the same for the same seed.
std::string Noise(size_t size, unsigned seed = 1);
