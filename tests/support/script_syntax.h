// The judge of the recordings: an independent parser of PowerShell, which runs on the Linux side.
#pragma once

#include "support/host.h"

/// Fails with a line for each place of the scripts (paths relative to the current folder) that does not parse.
HostResult CheckScriptSyntax(const std::string& files);
