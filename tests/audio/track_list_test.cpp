// The track list, and the texts and effects of tracks and albums.
#include "audio_test.h"

class TrackList : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        Synthesize("tone.wav", "0.1 sine 440");
        m_project = NewProject(ORVANPROJECT_TYPE_AUDIO);
        m_tracks = Tracks(m_project);
        for (const wchar_t* title : {L"A", L"B", L"C"})
            AddTrack(m_project, L"tone.wav", title);
    }

    CComPtr<IMediaTrack> Track(int index) const { return Get(m_tracks, &IMediaTrackArray::GetMediaTrack, index); }

    /// How many tracks the engine holds: each is 8 sectors long.
    size_t EngineCount() const { return Get(m_project, &IBurnPrj::get_EstimateRequireSize) / (8 * kSector); }

    CComPtr<IBurnPrj> m_project;
    CComPtr<IMediaTrackArray> m_tracks;
};

TEST_F(TrackList, TracksKeepTheirRecordsWhenMovedAndRemoved)
{
    const auto first = Track(0);
    ASSERT_OK(m_tracks->ChangeMediaTrackOrder(0, 2));
    EXPECT_THAT(Titles(m_project), ElementsAre(L"B", L"C", L"A"));
    EXPECT_EQ(Track(2), first);
    ASSERT_OK(m_tracks->ChangeMediaTrackOrder(1, 0));
    EXPECT_THAT(Titles(m_project), ElementsAre(L"C", L"B", L"A"));

    IMediaTrack* middle = Track(1);
    ASSERT_OK(m_tracks->RemoveMediaTrack(&middle));
    EXPECT_EQ(middle, nullptr);
    EXPECT_THAT(Titles(m_project), ElementsAre(L"C", L"A"));
    EXPECT_EQ(Get(first, &IAudioTrack::get_CDTextTitleName), L"A");

    ASSERT_OK(m_tracks->RemoveAll());
    EXPECT_THAT(Titles(m_project), ElementsAre());
    EXPECT_EQ(EngineCount(), 0u);
}

TEST_F(TrackList, BadPositionsAndForeignTracksAreRefused)
{
    for (const auto& [from, to] : {std::pair(1, 1), {-1, 0}, {0, -1}, {3, 0}, {0, 3}})
        EXPECT_EQ(m_tracks->ChangeMediaTrackOrder(from, to), E_FAIL) << from << " to " << to;
    IMediaTrack* track = nullptr;
    EXPECT_EQ(m_tracks->GetMediaTrack(-1, &track), E_FAIL);
    EXPECT_EQ(m_tracks->GetMediaTrack(3, &track), E_FAIL);
    EXPECT_EQ(m_tracks->RemoveMediaTrack(&track), E_FAIL);
    track = AddTrack(NewProject(ORVANPROJECT_TYPE_AUDIO), L"tone.wav").As<IMediaTrack>();
    EXPECT_EQ(m_tracks->RemoveMediaTrack(&track), E_FAIL);
    EXPECT_THAT(Titles(m_project), ElementsAre(L"A", L"B", L"C"));
}

TEST_F(TrackList, HoldsNinetyNineTracksWhichCanStillBeMoved)
{
    for (int count = 3; count < 99; ++count)
        ASSERT_OK(TryToAdd(m_project, L"tone.wav"));
    EXPECT_EQ(TryToAdd(m_project, L"tone.wav"), E_FAIL);
    ASSERT_OK(m_tracks->ChangeMediaTrackOrder(0, 98));
    EXPECT_EQ(Titles(m_project).at(98), L"A");
    EXPECT_EQ(EngineCount(), 99u);
}

TEST_F(TrackList, StillMatchesTheEngineAfterARefusal)
{
    const auto expectRefused = [&](HRESULT result) {
        EXPECT_TRUE(FAILED(result));
        EXPECT_EQ(EngineCount(), 3u);
    };
    const auto move = [&] { return m_tracks->ChangeMediaTrackOrder(0, 2); };
    IMediaTrack* track = Track(0);

    expectRefused((Replace<kdaGetTrackData>(E_ACCESSDENIED), move()));
    {
        using Insert = Replace<kdaInsertTrackData>;
        const Insert notThere([](KdaProject* project, int position, const TrackRecord* record) {
            return position == 2 ? E_ACCESSDENIED : Insert::Original(project, position, record);
        });
        expectRefused(move());
    }
    expectRefused((Replace<kdaRemoveTrackData>(E_ACCESSDENIED), move()));
    expectRefused((Replace<kdaGetTrackSize>(E_ACCESSDENIED), TryToAdd(m_project, L"tone.wav")));
    expectRefused((Replace<kdaDeleteTrack>(FALSE), m_tracks->RemoveMediaTrack(&track)));
    expectRefused((Replace<kdaDeleteTrack>(FALSE), m_tracks->RemoveAll()));
    EXPECT_THAT(Titles(m_project), ElementsAre(L"A", L"B", L"C"));

    // An engine that inserts nowhere takes the track back only at the end.
    expectRefused((Replace<kdaInsertTrackData>(E_ACCESSDENIED), m_tracks->ChangeMediaTrackOrder(0, 1)));
    EXPECT_THAT(Titles(m_project), ElementsAre(L"B", L"C", L"A"));
    EXPECT_EQ(Track(2), track);
}

TEST_F(TrackList, ATrackRefusesAnOverlongTextAndAnAlbumCutsIt)
{
    const std::wstring longest(1023, L'é');
    const auto track = Track(0).As<IAudioTrack>();
    ASSERT_OK(track->set_CDTextTitleName(Text(longest)));
    EXPECT_EQ(track->set_CDTextTitleName(Text(longest + L'x')), E_FAIL);
    EXPECT_EQ(Titles(m_project)[0], longest);
    ASSERT_OK(track->set_CDTextTitleName(nullptr));
    EXPECT_EQ(Titles(m_project)[0], L"");

    const auto album = m_project.As<ICDTextAlbumInfo>();
    ASSERT_OK(album->set_CDTextTitleName(Text(longest + L'x')));
    EXPECT_EQ(Get(album, &ICDTextAlbumInfo::get_CDTextTitleName), longest);
    EXPECT_EQ(NewProject(ORVANPROJECT_TYPE_CREATE_DATA).As<ICDTextAlbumInfo>()->set_CDTextGenre(Text(L"x")), E_FAIL);
}

TEST_F(TrackList, OnlyVariantTrueSwitchesAnEffectOnAndFadesDoNothing)
{
    const auto track = Track(0).As<IAudioTrack>();
    ASSERT_OK(track->set_HissReductionEffect(VARIANT_TRUE));
    EXPECT_EQ(Get(track, &IAudioTrack::get_HissReductionEffect), 1);
    ASSERT_OK(track->set_HissReductionEffect(1));
    EXPECT_EQ(Get(track, &IAudioTrack::get_HissReductionEffect), 0);

    DWORD fade = 7;
    EXPECT_OK(Track(0)->set_FadeIn(1000));
    EXPECT_OK(Track(0)->get_FadeIn(&fade));
    EXPECT_EQ(fade, 7u);
}
