// A CD-Extra project file holds two others whole: the audio engine's and the burning engine's. Only those engines can
// write and read them, and only as files, so each passes through a temporary one.
#include "engines/kdrAudioData.h"

#include "common/boundary.h"
#include "common/file.h"
#include "common/job.h"
#include "common/project_file.h"
#include "platform/text.h"

namespace
{
class CTemporaryFile
{
public:
    CTemporaryFile()
    {
        if (!GetTempFileNameW(WorkingFolder().c_str(), L"prj", 0, m_path))
            ThrowLastError();
    }

    CTemporaryFile(const CTemporaryFile&) = delete;
    ~CTemporaryFile() { DeleteFileW(m_path); }

    const wchar_t* Path() const { return m_path; }
    /// The working folder has an ANSI form, so nothing is lost.
    std::string AnsiPath() const { return ToAnsi(m_path); }

private:
    wchar_t m_path[MAX_PATH];
};
} // namespace

HRESULT kdadSaveProject(KdaProject* audio, KdrProject* data, const char* path)
{
    return ResultOf([&] {
        const CTemporaryFile half;
        CProjectWriter writer;
        ThrowIfFailed(kdaSaveProject(audio, half.AnsiPath().c_str()));
        writer.Bytes(ReadWholeFile(half.Path(), SIZE_MAX));
        ThrowIfFailed(kdrSaveProject(data, half.AnsiPath().c_str()));
        writer.Bytes(ReadWholeFile(half.Path(), SIZE_MAX));
        writer.Save(ToWide(path), ProjectFileKind::AudioAndData);
    });
}

HRESULT kdadLoadProject(KdaProject** audio, KdrProject** data, const char* path, int)
{
    return ResultOf([&] {
        CProjectReader reader(ToWide(path), ProjectFileKind::AudioAndData);
        const std::string_view audioFile = reader.Bytes(), dataFile = reader.Bytes();
        reader.End();

        const CTemporaryFile half;
        WriteWholeFile(half.Path(), audioFile);
        ThrowIfFailed(kdaLoadProject(audio, half.AnsiPath().c_str(), 0));
        ScopeExit release([&] { kdaReleaseProject(audio); });
        WriteWholeFile(half.Path(), dataFile);
        ThrowIfFailed(kdrLoadProject(data, half.AnsiPath().c_str(), 0));
        release.Dismiss();
    });
}
