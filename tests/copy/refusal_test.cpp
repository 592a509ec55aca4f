/*
 * Runs copies that must fail, and checks both the error and what is left behind. A table pairs
 * sources with targets and the Win32 error expected for them, with one snapshot of the test's
 * files before all the pairs and one after. Two further tests cover video recordings that would
 * need a conversion, and a source file that grows while the image is being written. Discs are
 * plain files below the drives folder, so shell commands can load, cut and compare them.
 */
#include "copy/copy_test.h"

namespace
{
using Refusals = CopyTest;

TEST_F(Refusals, SayWhyAndChangeNothing)
{
    AddDrive('A', "CD-R");
    MakeAudioDisc(L"drives\\A");
    AddDrive('B', "DVD-R");
    AddDrive('D', "CD-RW");
    // The small capacity of S and T is what the rows with ERROR_DISK_FULL rely on. T also holds a
    // disc larger than it could record, so copying T to itself can read its source and still must
    // fail.
    AddDrive('S', "CD-RW", 1000);
    AddDrive('T', "CD-RW", 1000);
    AddDrive('U', "CD-R");
    MakeImage("data.iso");
    Host("cp data.iso drives/D/disc.iso; cp data.iso drives/U/disc.iso; head -c 204800 data.iso > cut.iso");
    Host("cp data.iso drives/T/disc.iso; mkdir folder; cp data.iso folder; echo text > text.iso; echo text > text.cue");
    const std::string before = Snapshot();

    // The last group names the source's own files in other ways: by a detour and other letter
    // case, by drive against path, or by a sheet. A's disc.ixb would share disc.cue with the
    // source, and the folder's target lies inside the folder.
    const struct
    {
        const wchar_t* source;
        const wchar_t* target;
        DWORD error;
    } cases[] = {
        {L"", L"new.iso", ERROR_INVALID_PARAMETER},
        {L"data.iso", L"", ERROR_INVALID_PARAMETER},
        {L"missing.iso", L"D", ERROR_FILE_NOT_FOUND},
        {L"missing\\", L"D", ERROR_FILE_NOT_FOUND},
        {L"B", L"D", ERROR_NO_DATA_DETECTED},
        {L"cut.iso", L"D", ERROR_DISK_CORRUPT},
        {L"text.iso", L"D", ERROR_DISK_CORRUPT},
        {L"text.cue", L"D", ERROR_DISK_CORRUPT},

        {L"data.iso", L"S", ERROR_DISK_FULL},
        {L"folder\\", L"S", ERROR_DISK_FULL},
        {L"T", L"T", ERROR_DISK_FULL},
        {L"D", L"U", ERROR_WRITE_PROTECT},
        {L"A", L"B", ERROR_UNRECOGNIZED_MEDIA},
        {L"A", L"new.iso", ERROR_BAD_FILE_TYPE},
        {L"D", L"missing\\new.iso", ERROR_PATH_NOT_FOUND},

        {L"data.iso", L"folder\\..\\DATA.ISO", ERROR_SHARING_VIOLATION},
        {L"D", L"drives\\D\\disc.iso", ERROR_SHARING_VIOLATION},
        {L"drives\\D\\disc.iso", L"D", ERROR_SHARING_VIOLATION},
        {L"A", L"drives\\A\\disc.ixb", ERROR_SHARING_VIOLATION},
        {L"folder\\", L"folder\\data.iso", ERROR_SHARING_VIOLATION},
    };
    for (const auto& [source, target, error] : cases)
        EXPECT_EQ(NewCopy(source, target).Run(), HRESULT_FROM_WIN32(error))
            << ToAnsi(source) << " to " << ToAnsi(target);

    EXPECT_EQ(Snapshot(), before);
    for (const char drive : {'A', 'B', 'D', 'S', 'T', 'U'})
        EXPECT_OK(Devices()->Eject(drive, VARIANT_TRUE)) << "the door of " << drive;
}

TEST_F(Refusals, AConversionIsRefusedOnlyForTheContentThatNeedsIt)
{
    AddDrive('E', "DVD-R");
    MakeImage("drives/E/disc.iso", "DVD_RTAV/VR_MANGR.IFO");
    MakeImage("plus.iso", "VIDEO_RM/VIDEO_RM.IFO");

    for (const bool minus : {true, false})
    {
        for (const std::wstring source : {L"E", L"plus.iso"})
        {
            const Copy copy = NewCopy(source, L"copy.iso");
            ASSERT_OK(minus ? copy.project->set_MinusVR2Video(VARIANT_TRUE)
                            : copy.project->set_PlusVR2Video(VARIANT_TRUE));
            // Refused are the minus flag with the disc in E and the plus flag with plus.iso. The
            // two crossed pairs have nothing to convert and must succeed.
            const bool needed = minus == (source == L"E");
            EXPECT_EQ(copy.Run(), needed ? HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED) : S_OK);
            // Deleting tells whether the image exists and also clears it away for the next round.
            EXPECT_EQ(DeleteFileW(L"copy.iso") != FALSE, !needed);
        }
    }
}

TEST_F(Refusals, AFileThatChangesFailsTheCopyOfItsFolder)
{
    WriteBytes(L"folder\\file", "short");
    const Copy copy = NewCopy(L"folder\\", L"copy.iso");
    const EventSink sink(copy.burner, [](const Event& event, long&) {
        // The stage begins after the folder has been measured, so the file grows from 5 bytes to
        // 10 behind the copy's back.
        if (event == Event{kOnFunction, {FUNC_WRITE_DISCIMAGE_FILE}})
            WriteBytes(L"folder\\file", "now longer");
    });

    EXPECT_EQ(copy.Run(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID));
    EXPECT_FALSE(Exists(L"copy.iso"));
}
} // namespace
