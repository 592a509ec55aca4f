// The Linux side of a test, where the independent readers run.
#pragma once

#include <string>

struct HostResult
{
    int status;
    std::string output; // standard output and standard error, in UTF-8
};

/// Runs a bash command in the current folder. $SOURCE is the root of the source tree.
HostResult RunOnHost(const std::string& command);

/// The output of a command that must succeed.
std::string Host(const std::string& command);
