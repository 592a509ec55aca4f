// Reading cue sheets, which a user may have put into a drive's folder or given as the source of a copy.
#include "cue/cue_sheet.h"

#include <gtest/gtest.h>

TEST(CueSheets, WhatIsWrittenIsReadBackInEitherCharacterSet)
{
    // The first title fits a Western single-byte character set, while the second has characters
    // that do not.
    for (const std::string title : {"Café", "Café 日本語"})
    {
        // The second track is a data track whose start is the last one allowed, so the round trip
        // also covers that limit.
        CueSheet sheet{.file = title + ".bin", .language = 9, .tracks = {{}, {true, kMaxCueSectors - 1}}};
        sheet.text.isrc = "0123456789012";
        sheet.tracks[0].text.title = title;
        const std::optional<CueSheet> read = ParseCueSheet(WriteCueSheet(sheet));
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == sheet) << title;
    }
}

TEST(CueSheets, ADamagedSheetIsRefused)
{
    // Valid, but unlike a generated sheet: a comment, a name without quotes, a one-digit track
    // number, flags, a tab, an INDEX 00 and no final line break.
    const std::string sound = "REM by hand\nFILE a.bin BINARY\nTRACK 1 AUDIO\nFLAGS DCP\nINDEX 01 00:01:00\n"
                              "\tTRACK 02 AUDIO\nINDEX 00 00:03:00\nINDEX 01 00:05:00";
    // The start comes from INDEX 01 and not INDEX 00: 5 seconds of 75 sectors are 375.
    ASSERT_EQ(ParseCueSheet(sound).value().tracks.at(1).start, 375u);

    // Each pair makes one change to the sound sheet, which was accepted above, so a refusal is due
    // to that change alone. The time 00:05:75 fails because the last field ends at 74.
    const std::pair<std::string, std::string> changes[] = {
        {sound, ""},
        {"a.bin", "..\\a.bin"},
        {"a.bin", "/a.bin"},
        {"a.bin", "C:a.bin"},
        {"a.bin", ".."},
        {"BINARY", "WAVE"},
        {"FILE a.bin BINARY", ""},
        {"FLAGS DCP", "FILE b.bin BINARY"},
        {"FLAGS DCP", "garbage"},
        {"TRACK 1 AUDIO", ""},
        {"TRACK 02", "TRACK 03"},
        {"02 AUDIO", "02 MODE1/2048"},
        {"INDEX 01 00:01:00", ""},
        {"INDEX 01 00:05:00", ""},
        {"00:05:00", "00:01:00"},
        {"00:05:00", "00:05:75"},
        {"00:05:00", "00:05"},
        {"00:05:00", "99999999999:00:00"},
    };
    // Changes the first match in a fresh copy. A text that is not in the sheet makes replace
    // throw, so a mistyped pair cannot pass unnoticed.
    for (const auto& [from, to] : changes)
        EXPECT_FALSE(ParseCueSheet(std::string(sound).replace(sound.find(from), from.size(), to)))
            << from << ": " << to;
}
