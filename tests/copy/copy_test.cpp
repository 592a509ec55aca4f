/*
 * Sets up copy projects and the discs they read: an ISO image with a single named file, or a
 * two-track CD as a bin and cue pair.
 */
#include "copy/copy_test.h"

Copy CopyTest::NewCopy(const std::wstring& source, const std::wstring& target)
{
    const CComPtr<IBurnPrj> project = NewProject(ORVANPROJECT_TYPE_DISC_COPY);
    Copy copy{.project = {}, .burner = Burner(project)};
    Require(project->QueryInterface(IID_PPV_ARGS(copy.project.Put())));

    // One character is a drive letter, a trailing backslash marks a folder, and other text is an
    // image path. An empty source sets none.
    if (source.size() == 1)
        Require(copy.project->set_SourceDrive(source[0]));
    else if (source.ends_with(L'\\'))
        Require(copy.project->set_SourceFolder(Text(source)));
    else if (!source.empty())
        Require(copy.project->set_SourceImage(Text(source)));
    Require(target.size() == 1 ? copy.burner->set_BurnDrive(target[0]) : copy.burner->set_ImagePath(Text(target)));
    return copy;
}

void CopyTest::MakeImage(const std::string& image, const std::string& file)
{
    WriteBytes(L"payload", Noise(2'500'000, file.size()));
    Host("genisoimage -quiet -J -graft-points -o " + image + " " + file + "=payload && rm payload");
}

void CopyTest::MakeAudioDisc(const std::wstring& folder, const char* firstMode, const char* secondMode)
{
    // 900 sectors of 2352 bytes last 12 seconds at 75 a second. The second track starts at
    // 00:06:10, which is sector 6 * 75 + 10 = 460.
    WriteBytes(JoinPath(folder, L"disc.bin"), Noise(900 * 2352));
    WriteBytes(JoinPath(folder, L"disc.cue"), Format("TITLE \"Album\"\nFILE \"disc.bin\" BINARY\n"
                                                     "TRACK 01 %s\nINDEX 01 00:00:00\n"
                                                     "TRACK 02 %s\nINDEX 01 00:06:10\n",
                                                     firstMode, secondMode));
}
