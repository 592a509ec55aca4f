// Every member that takes a VARIANT, given VARIANTs that no client should build, under each setting of the
// diagnostics: hostile_calls makes the calls, in a process for each setting, since they are read at loading.
#include "diagnostics/hostile_variants.h"
#include "platform/module.h"
#include "support/program.h"
#include "support/script_syntax.h"
#include "support/sdk_test.h"

#include <map>

using HostileVariantsTest = SdkTest;

namespace
{
/// The calls that hostile_calls makes with each VARIANT.
constexpr size_t kMembers = 8;

/// The random VARIANTs after the fixed ones. HOSTILE_VARIANTS asks for another number, for a longer run.
unsigned RandomCount()
{
    wchar_t count[16];
    return GetEnvironmentVariableW(L"HOSTILE_VARIANTS", count, std::size(count)) ? wcstoul(count, nullptr, 10) : 300;
}

std::string Settings(bool trace, bool recording)
{
    return std::string(trace ? "[ParamDump]\nEnable=1\nFileName=trace.log\n" : "") +
           (recording ? "[InterfaceRecording]\nEnable=1\nFileName=script.ps1\n" : "");
}
} // namespace

TEST_F(HostileVariantsTest, NoneEndsTheClientOrChangesAResultWhateverTheDiagnosticsAndTheMode)
{
    const unsigned count = HostileVariants::kFixedCases + RandomCount();
    const struct
    {
        std::string name, settings;
    } diagnostics[] = {{"off", Settings(false, false)},
                       {"trace", Settings(true, false)},
                       {"recording", Settings(false, true)},
                       {"both", Settings(true, true)}};

    // A caller that waits meets what it meets without the worker. One that does not wait has the VARIANT copied first.
    const struct
    {
        std::string name;
        ExecuteModelType mode;
        std::string_view baseline;
    } modes[] = {{"direct", EMT_Default, "direct-off"},
                 {"waited", EMT_Thread_Sync, "direct-off"},
                 {"unwaited", EMT_Thread_ASync, "unwaited-off"}};

    std::map<std::string, std::string> results;
    for (const auto& [mode, modeNumber, baseline] : modes)
        for (const auto& [name, settings] : diagnostics)
        {
            const std::string folder = mode + '-' + name;
            Host("mkdir " + folder + " && cp -r sdk " + folder + '/');
            WriteBytes(ToWide(folder + "\\sdk\\TQ_OrvaneSDK.ini"), settings);
            const DWORD exitCode = RunProgram(
                Format(L"\"%shostile_calls.exe\" %u 1 %d", ModuleFolder().c_str(), count, modeNumber), ToWide(folder));
            const std::string& answers = results[folder] = ReadBytes(ToWide(folder + "\\program.log"));
            ASSERT_EQ(exitCode, 0u) << folder << " ended with:\n"
                                    << answers.substr(answers.rfind('\n', answers.size() - 2));
            EXPECT_EQ(std::ranges::count(answers, '\n'), count * kMembers) << folder;
            EXPECT_TRUE(answers == results.at(std::string(baseline)))
                << folder << ":\n"
                << RunOnHost(Format("diff %s/program.log %s/program.log | head -n 20", baseline.data(), folder.c_str()))
                       .output;
        }

    // The diagnostics were at work, and what could not be shown stands in its place.
    const auto lines = [](const std::string& file, const std::string& pattern) {
        // Some texts hold halves of surrogate pairs, which the conversion leaves out.
        return std::stoul(RunOnHost("iconv -c -f UTF-16 -t UTF-8 " + file + " | grep -c -P '" + pattern + "'").output);
    };
    // Calls that an unwaited caller saw refused at once are in the trace too.
    for (const std::string folder : {"direct-trace", "direct-both", "unwaited-trace", "unwaited-both"})
    {
        EXPECT_EQ(lines(folder + "/trace.log", "^Leave IList::Remove"), count) << folder;
        EXPECT_GT(lines(folder + "/trace.log", "^src.*Not support yet!"), 0u);
    }
    for (const std::string folder : {"direct-recording", "direct-both"})
    {
        EXPECT_GT(lines(folder + "/script.ps1", "^\\$IList\\d+\\.Remove\\(\\$var\\d+\\)\\r"), 0u);
        EXPECT_GT(lines(folder + "/script.ps1", "^# src.*Not support yet!"), 0u);
    }
    const HostResult syntax = CheckScriptSyntax(
        "direct-recording/script.ps1 direct-both/script.ps1 waited-both/script.ps1 unwaited-both/script.ps1");
    EXPECT_EQ(syntax.status, 0) << syntax.output.substr(0, 4000);
}
