/*
 * Builds shell commands that run a Node script with the parser's path; files stay unquoted, so one
 * string can name several.
 */
#include "support/script_syntax.h"

namespace
{
std::string ParserCommand(const std::string& tool, const std::string& files)
{
    return "node \"$SOURCE/tests/diagnostics/powershell/" + tool + "\" '" POWERSHELL_PARSER "' " + files;
}
} // namespace

HostResult CheckScriptSyntax(const std::string& files) { return RunOnHost(ParserCommand("check_syntax.mjs", files)); }

std::string ScriptValues(const std::string& file) { return Host(ParserCommand("read_values.mjs", file)); }
