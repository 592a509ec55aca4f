// Saving and loading audio and CD-Extra projects.
#include "audio_test.h"

class AudioProjectFiles : public AudioTest, public testing::WithParamInterface<ORVAN_PROJECT_TYPE>
{
protected:
    static CComPtr<IOrvanePrj> Empty() { return NewProject(ORVANPROJECT_TYPE_NULL).As<IOrvanePrj>(); }
};

INSTANTIATE_TEST_SUITE_P(Types, AudioProjectFiles,
                         testing::Values(ORVANPROJECT_TYPE_AUDIO, ORVANPROJECT_TYPE_CD_EXTRA));

TEST_P(AudioProjectFiles, ALoadedProjectBurnsTheSameDisc)
{
    AddDrive('E', "CD-R");
    AddDrive('F', "CD-R");
    const auto project = TwoTracks('E', GetParam());
    const auto first = Items(Tracks(project))[0].As<IAudioTrack>(), last = AddTrack(project, L"two.wav", L"日本語");
    ASSERT_OK(first->set_VolumeLevelingEffect(VARIANT_TRUE));
    ASSERT_OK(last->set_VocalReductionEffect(VARIANT_TRUE));
    ASSERT_OK(project.As<ICDTextAlbumInfo>()->set_CDTextDiscID(Text(L"XY12345")));
    ASSERT_OK(project.As<ICDTextAlbumInfo>()->set_CDTextLanguage(JAPANESE));
    ASSERT_OK(project.As<IOrvanePrj>()->set_DiscTitle(Text(L"Saved")));
    ASSERT_OK(Burner(project)->set_Verify(VARIANT_TRUE));
    if (GetParam() == ORVANPROJECT_TYPE_CD_EXTRA)
        Get(Root(project), &IMediaDataFolder::CreateFile, Text(L"one.wav"));
    ASSERT_OK(project.As<IOrvanePrj>()->Save(Text(L"saved.prj")));

    const auto loaded = Empty();
    ASSERT_OK(loaded->Load(Text(L"saved.prj")));
    EXPECT_EQ(Host("ls temp"), "");
    EXPECT_EQ(Get(loaded, &IBurnPrj::get_ProjectType), GetParam());
    EXPECT_EQ(Get(loaded, &IOrvanePrj::get_DiscTitle), L"Saved");
    EXPECT_EQ(Get(Burner(loaded), &IBurnMgr::get_Verify), VARIANT_TRUE);
    EXPECT_THAT(Titles(loaded), ElementsAre(L"One", L"Two", L"日本語"));

    ASSERT_OK(Burner(loaded)->set_BurnDrive('F'));
    ASSERT_OK(Burn(project));
    ASSERT_OK(Burn(loaded));
    // A data session bears the time of its burn, so only its size is compared.
    Host(Format("cd drives; cmp E/disc.cue F/disc.cue && cmp -n %u E/disc.bin F/disc.bin", (301 + 2 * 375) * kSector));
    EXPECT_EQ(Host("wc -c < drives/E/disc.bin"), Host("wc -c < drives/F/disc.bin"));
}

TEST_P(AudioProjectFiles, ADamagedFileIsRefusedAndTheProjectStaysEmpty)
{
    ASSERT_OK(TwoTracks(0, GetParam()).As<IOrvanePrj>()->Save(Text(L"saved.prj")));
    const std::string saved = ReadBytes(L"saved.prj");
    const auto project = Empty();
    for (size_t place = 0; place < saved.size(); place += saved.size() / 9)
    {
        std::string flipped = saved;
        flipped[place] ^= 1;
        for (const std::string& damaged : {flipped, saved.substr(0, place)})
        {
            WriteBytes(L"damaged.prj", damaged);
            EXPECT_TRUE(FAILED(project->Load(Text(L"damaged.prj")))) << place;
        }
    }
    EXPECT_OK(project->Load(Text(L"saved.prj")));
}
