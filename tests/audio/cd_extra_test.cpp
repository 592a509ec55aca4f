// CD-Extra: an audio session, then a data session.
#include "audio_test.h"

#include "engines/kdrBurn.h"

// Gives each test a project with the two audio tracks, 676 sectors long, and one data file. E is
// its drive from the start; F has too little room for both sessions.
class CdExtra : public AudioTest
{
protected:
    void SetUp() override
    {
        // The base sets up first, before drives and files are added.
        AudioTest::SetUp();
        AddDrive('E', "CD-R");
        AddDrive('F', "CD-R", 700);
        // Noise of about 34.2 blocks of 2048 bytes: a block that is lost, repeated or out of place
        // changes the file read back.
        WriteBytes(L"booklet.bin", Noise(70'000));
        m_project = TwoTracks('E', ORVANPROJECT_TYPE_CD_EXTRA);
        m_burner = Burner(m_project);
        Get(Root(m_project), &IMediaDataFolder::CreateFile, Text(L"booklet.bin"));
    }

    static void ExpectWholeDisc(const std::string& folder)
    {
        SCOPED_TRACE(folder);
        // Only the beginning is compared, since the data session follows the audio in the same
        // file.
        EXPECT_TRUE(ReadBytes(ToWide(folder + "/disc.bin")).starts_with(BothTracks()));
        const std::string info = CdInfo(folder + "/disc.cue");
        // Track 3 starts right at sector 676, where the audio ends. With the lead-in of 150 that
        // is 826 sectors, or 11 seconds and 1 sector.
        for (const char* expected : {"CD-Plus/Extra", " 3: 00:11:01 000676 data", "TITLE: Two"})
            EXPECT_THAT(info, HasSubstr(expected));

        // Without its frames every sector is a block at the same address, where xorriso finds the session.
        const std::string sectors = ReadBytes(ToWide(folder + "/disc.bin"));
        std::string blocks;
        // Audio sectors are cut down as well, although the result is meaningless as sound: this
        // keeps sector 676 of the disc at block 676 of the new file.
        for (size_t offset = 0; offset < sectors.size(); offset += kSector)
            blocks += sectors.substr(offset + 16, 2048);
        WriteBytes(L"blocks.iso", blocks);
        // The file extracted by an earlier call is removed first, so it cannot stand in for one
        // that this disc lacks.
        Host("rm -f got; xorriso -osirrox on -load sbsector 676 -indev blocks.iso -extract /booklet.bin got &&"
             " cmp got booklet.bin");
    }

    CComPtr<IBurnPrj> m_project;
    CComPtr<IBurnMgr> m_burner;
};

TEST_F(CdExtra, BothSessionsAreReadBackAndProgressRisesThroughBoth)
{
    // A CD-Extra project cannot be burned to an image file, so the path is already refused when it
    // is set.
    EXPECT_EQ(m_burner->set_ImagePath(Text(L"out.bin")), E_FAIL);
    ASSERT_OK(m_burner->set_Verify(VARIANT_TRUE));
    ASSERT_OK(m_burner->set_DiscClose(CLOSE_DISC));
    const EventSink sink(m_burner);
    ASSERT_OK(Burn(m_project));

    ExpectWholeDisc("drives/E");
    const std::vector<long> percentages = sink.Numbers(kOnBurnProgress, 1);
    // Checks that the second session carries on from the percentage of the first instead of
    // starting again at 0.
    EXPECT_TRUE(std::ranges::is_sorted(percentages)) << testing::PrintToString(percentages);
    EXPECT_EQ(percentages.back(), 100);
}

TEST_F(CdExtra, EachCopyGetsADiscOfItsOwnButATestWriteNone)
{
    ASSERT_OK(m_burner->set_Copies(2));
    ASSERT_OK(m_burner->set_WriteTest(VARIANT_TRUE));
    ASSERT_OK(Burn(m_project));
    EXPECT_EQ(Host("find drives -name '*.bin'"), "");

    // The number of copies is set anew, as a burn leaves it at 1, which the last line checks.
    ASSERT_OK(m_burner->set_Copies(2));
    ASSERT_OK(m_burner->set_WriteTest(VARIANT_FALSE));
    ASSERT_OK(m_burner->Burn(VARIANT_TRUE));
    EXPECT_EQ(Host("ls drives/E/ejected"), "0001\n");
    // The first copy was ejected and the second stayed in the drive; each must hold both sessions.
    ExpectWholeDisc("drives/E/ejected/0001");
    ExpectWholeDisc("drives/E");
    EXPECT_EQ(Get(m_burner, &IBurnMgr::get_Copies), 1);
}

TEST_F(CdExtra, TheFirstFailedDataSessionIsAnsweredAndAnAbortEndsTheCopies)
{
    std::vector<HRESULT> answers;
    size_t sessions = 0;
    // Audio sessions succeed without writing, and data sessions answer from the list in turn. A
    // burn that asks for more sessions than the list holds makes at() throw.
    const Replace<kdaBurnProject> audio(S_OK);
    const Replace<kdrBurnProject> data([&](auto...) { return answers.at(sessions++); });
    const auto burn = [&](std::vector<HRESULT> results) {
        answers = results;
        sessions = 0;
        Require(m_burner->set_Copies(results.size()));
        return Burn(m_project);
    };
    // A failed copy does not stop the later ones, so all three sessions run, and the first error
    // is returned rather than the second.
    EXPECT_EQ(burn({E_ACCESSDENIED, E_HANDLE, S_OK}), E_ACCESSDENIED);
    EXPECT_EQ(sessions, 3u);
    // An abort does stop them: the third answer is never asked for.
    EXPECT_EQ(burn({S_OK, E_ABORT, S_OK}), E_ABORT);
    EXPECT_EQ(sessions, 2u);
}

TEST_F(CdExtra, WhatCannotFitIsRefusedBeforeTheAudioIsWritten)
{
    // The 676 sectors of audio alone would fit on the 700 of this disc, but not with the data
    // session behind them.
    ASSERT_OK(m_burner->set_BurnDrive('F'));
    EXPECT_EQ(Burn(m_project), HRESULT_FROM_WIN32(ERROR_DISK_FULL));

    // The data session would be the hundredth track.
    for (int count = 2; count < 99; ++count)
        ASSERT_OK(TryToAdd(m_project, L"two.wav"));
    ASSERT_OK(m_burner->set_BurnDrive('E'));
    EXPECT_EQ(Burn(m_project), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    // Neither refusal left an audio session behind.
    EXPECT_EQ(Host("find drives -name '*.bin'"), "");
}
