// Texts of the recording, which is a PowerShell script.
#pragma once

#include <string>

/// The namespace of the interop assembly that a replay needs.
constexpr std::wstring_view kInteropNamespace = L"TQ_PlinthSDKLib";

/// A type of the interop assembly, qualified.
inline std::wstring ScriptType(const wchar_t* name) { return std::wstring(kInteropNamespace) + L'.' + name; }

/// A string literal on one line that evaluates to the text and runs nothing.
std::wstring ScriptString(const wchar_t* text);

/// The text with each half of a surrogate pair that has no other half as a PowerShell expression of its code, which
/// keeps the text UTF-16.
std::wstring WithoutLoneSurrogates(std::wstring_view text);

/// The text as comment lines, which a replay skips. Empty lines stay as they are.
std::wstring ScriptComment(std::wstring_view text);
