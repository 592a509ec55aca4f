// The judge of the recordings: an independent parser of PowerShell, which runs on the Linux side.
#pragma once

#include "support/host.h"

/// Fails with a line for each place of the scripts (paths relative to the current folder) that does not parse.
HostResult CheckScriptSyntax(const std::string& files);

/// The values that a script's statements "$name=value" build, as PowerShell builds them: a line for each, the name, a
/// blank and the value. Lists are in brackets, texts in double quotes with \uXXXX for each UTF-16 code unit outside
/// printable ASCII, other variables by their names; a value that the reader cannot build is "?" and its kind.
std::string ScriptValues(const std::string& file);
