#include "data_test.h"

#include "platform/handles.h"

#include <map>

CComPtr<IBurnPrj> DataTest::ProjectOf(const std::wstring& folder, int drive, ORVAN_PROJECT_TYPE type)
{
    const CComPtr<IBurnPrj> project = NewProject(type, drive);
    AddContent(Root(project), folder);
    return project;
}

void DataTest::AddContent(IMediaDataFolder* target, const std::wstring& folder)
{
    std::map<std::wstring, DWORD> entries;
    WIN32_FIND_DATAW found;
    const CFindHandle search(FindFirstFileW(JoinPath(folder, L"*").c_str(), &found));
    Require(search ? S_OK : LastErrorResult());
    do
        entries[found.cFileName] = found.dwFileAttributes;
    while (FindNextFileW(search.Get(), &found));
    entries.erase(L".");
    entries.erase(L"..");

    for (const auto& [name, attributes] : entries)
    {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            AddContent(AddFolder(target, name), JoinPath(folder, name));
        else
            AddFile(target, JoinPath(folder, name));
    }
}

CComPtr<IMediaDataFile> DataTest::AddFile(IMediaDataFolder* target, const std::wstring& path)
{
    return Get(target, &IMediaDataFolder::CreateFile, Text(path));
}

CComPtr<IMediaDataFolder> DataTest::AddFolder(IMediaDataFolder* target, const std::wstring& name)
{
    return Get(target, &IMediaDataFolder::CreateFolder, Text(name));
}

std::vector<std::wstring> DataTest::Names(IMediaDataFolder* folder)
{
    std::vector<std::wstring> names;
    for (const auto& item : Items(Get(folder, &IMediaDataFolder::get_Datas)))
        names.push_back(Get(item, &IMediaData::get_Name));
    return names;
}

CComPtr<IMediaData> DataTest::Child(IMediaDataFolder* folder, const std::wstring& name)
{
    for (const auto& item : Items(Get(folder, &IMediaDataFolder::get_Datas)))
        if (Get(item, &IMediaData::get_Name) == name)
            return item.As<IMediaData>();
    throw std::runtime_error("no item named " + ToAnsi(name));
}

HRESULT DataTest::Delete(IMediaDataFolder* folder, const std::wstring& name)
{
    return folder->DeleteData(Child(folder, name).Address());
}

std::string DataTest::Difference(const std::string& folder, const std::string& images)
{
    // A file that two images hold is a difference too: the second extraction refuses to overwrite it.
    return RunOnHost("rm -rf got; mkdir got; for image in " + images +
                     "; do log=$(xorriso -osirrox on:auto_chmod_on -overwrite off -indev $image -extract / got 2>&1) ||"
                     " echo \"$log\"; chmod -R u+w got; done; diff -rq " +
                     folder + " got")
        .output;
}

bool DataTest::IsDriveFree(char drive)
{
    return !Get(Devices(), &IBurnDeviceUtil::IsBurnDriveBusy, drive) && Devices()->Eject(drive, VARIANT_TRUE) == S_OK &&
           Devices()->Eject(drive, VARIANT_FALSE) == S_OK;
}

EventSink::Handler Answering(const long& answer)
{
    return [&answer](const Event& event, long& result) {
        if (event.id == kOnFeedbackMsg)
            result = answer;
    };
}
