#include "support/script_syntax.h"

HostResult CheckScriptSyntax(const std::string& files)
{
    return RunOnHost("node \"$SOURCE/tests/diagnostics/powershell/check_syntax.mjs\" '" POWERSHELL_PARSER "' " + files);
}
