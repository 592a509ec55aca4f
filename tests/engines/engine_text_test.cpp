#include "engines/debug_log.h"
#include "engines/engine_text.h"
#include "support/debug_output.h"
#include "support/sdk_test.h"

using EngineText = SdkTest;

TEST_F(EngineText, PathFallsBackToItsShortFormOnlyWhenItMust)
{
    EnginePath ansi;
    ASSERT_TRUE(WideToEngineAnsiPath(L"C:\\no such folder\\café.wav", ansi));
    EXPECT_STREQ(ansi, "C:\\no such folder\\caf\xE9.wav");

    EXPECT_FALSE(WideToEngineAnsiPath(L"音楽.wav", ansi));
    WriteBytes(L"音楽.wav", "sound");
    ASSERT_TRUE(WideToEngineAnsiPath(L"音楽.wav", ansi));
    EXPECT_EQ(ReadBytes(ToWide(ansi)), "sound");

    EXPECT_TRUE(WideToEngineAnsiPath(std::wstring(259, L'a').c_str(), ansi));
    EXPECT_FALSE(WideToEngineAnsiPath(std::wstring(260, L'a').c_str(), ansi));
    EXPECT_FALSE(WideToEngineAnsiPath(nullptr, ansi));
}

TEST_F(EngineText, DebugLinesCarryTheTimeOfDay)
{
    const std::string time = R"( \(time: \d\d\d\d-\d\d-\d\d \d\d:\d\d:\d\d:\d\d\d\)\n)";
    DebugOutput debugger;
    LogValue("Place:", -5);
    EXPECT_THAT(debugger.Take(), testing::MatchesRegex("ORVANESDK ON:Place:  MSG Value:-5" + time));
    LogThread("Place", "text");
    EXPECT_THAT(debugger.Take(),
                testing::MatchesRegex(Format("ORVANESDK ON:Place THREAD ID:%u MSG:text", GetCurrentThreadId()) + time));
}
