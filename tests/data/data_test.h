// The fixture of the tests of data projects. A test writes what a disc should hold into a folder, adds that folder to
// a project, and has an independent reader compare the disc with the folder.
#pragma once

#include "engines/kdrBurn.h"
#include "support/program.h"
#include "support/sdk_test.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr size_t kBlock = 2048;
constexpr size_t kMiB = 1 << 20;

/// The loaded disc of drive E, for the Linux tools and for Windows.
constexpr char kDisc[] = "drives/E/disc.iso";
constexpr wchar_t kDiscPath[] = L"drives\\E\\disc.iso";

class DataTest : public SdkTest
{
protected:
    /// A project that holds what a folder holds.
    static CComPtr<IBurnPrj> ProjectOf(const std::wstring& folder, int drive = 0,
                                       ORVAN_PROJECT_TYPE type = ORVANPROJECT_TYPE_CREATE_DATA);
    /// In the order of the names.
    static void AddContent(IMediaDataFolder* target, const std::wstring& folder);
    static CComPtr<IMediaDataFile> AddFile(IMediaDataFolder* target, const std::wstring& path);
    static CComPtr<IMediaDataFolder> AddFolder(IMediaDataFolder* target, const std::wstring& name);

    static std::vector<std::wstring> Names(IMediaDataFolder* folder);
    static CComPtr<IMediaData> Child(IMediaDataFolder* folder, const std::wstring& name);
    static HRESULT Delete(IMediaDataFolder* folder, const std::wstring& name);

    /// What differs between a folder and the content that xorriso finds in the images together; empty when nothing
    /// does.
    static std::string Difference(const std::string& folder, const std::string& images);

    /// Neither busy nor locked.
    static bool IsDriveFree(char drive);
};

/// A handler for the device service's sink that gives one answer to every question.
EventSink::Handler Answering(const long& answer);
