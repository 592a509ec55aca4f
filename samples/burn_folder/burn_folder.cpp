// burn_folder FOLDER IMAGE: burns what a folder holds into a disc image.
#include "platform/handles.h"
#include "platform/text.h"
#include "progress_line.h"

#include <ocidl.h>

namespace
{
// The UTF-8 bytes match the console code page that wmain sets before anything is printed.
void Print(FILE* stream, const std::wstring& line) { std::fprintf(stream, "%s\n", ToAnsi(line, CP_UTF8).c_str()); }

// Carries the finished text of an error from Check up to wmain, which puts the program's name
// before it and returns 1.
struct Failure
{
    std::wstring message;
};

// Action and object are joined as they stand, so an action that takes an object ends in a space:
// L"add " and C:\data\a.txt give "cannot add C:\data\a.txt: ...". Success codes other than S_OK
// pass as well.
void Check(HRESULT result, const wchar_t* action, std::wstring_view object = {})
{
    if (FAILED(result))
        throw Failure{Format(L"cannot %s%s: %s (0x%08X)", action, std::wstring(object).c_str(),
                             SystemMessage(result).c_str(), result)};
}

// Has to follow the call it judges directly, before another call replaces the thread's last error.
HRESULT ResultOf(BOOL succeeded) { return succeeded ? S_OK : LastErrorResult(); }

std::wstring FullPath(const wchar_t* path)
{
    std::wstring full(UNICODE_STRING_MAX_CHARS, L'\0');
    full.resize(GetFullPathNameW(path, full.size(), full.data(), nullptr));
    while (full.ends_with(L'\\') && !full.ends_with(L":\\"))
        full.pop_back();
    return full;
}

/// The form in which Windows takes a path of any length, and leaves the dots and spaces that end a name.
std::wstring Literal(const std::wstring& path) { return path.starts_with(LR"(\\)") ? path : LR"(\\?\)" + path; }

/// Another system may give a file a name that Windows cannot open. Then its short name leads to it.
const wchar_t* NameToOpen(const WIN32_FIND_DATAW& found)
{
    return wcspbrk(found.cFileName, L"*?\"<>|") && *found.cAlternateFileName ? found.cAlternateFileName
                                                                             : found.cFileName;
}

// Walks depth first: a folder enters the tree before its content does, and the first failure ends
// the whole walk with an exception.
void AddContent(const CComPtr<IMediaDataFolder>& target, const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    const CFindHandle search(FindFirstFileW(Literal(JoinPath(folder, L"*")).c_str(), &found));
    Check(ResultOf(bool(search)), L"read the folder ", folder);
    do
    {
        const std::wstring_view name = found.cFileName;
        const std::wstring path = JoinPath(folder, NameToOpen(found));
        // In a do loop, continue still runs the condition, so the next entry is fetched. Taken for
        // folders, these two would make the walk recurse without end.
        if (name == L"." || name == L"..")
            continue;
        // A link to a file is added here like a file; the check for links below concerns folders
        // alone.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        {
            CComPtr<IMediaDataFile> file;
            // The disc gets the long name even where the path had to be built from the short one.
            Check(target.As<IMediaDataFolder2>()->CreateFile(CComBSTR(Literal(path)), CComBSTR(name), file.Put()),
                  L"add ", path);
        }
        else if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) // it might lead in a circle
            Print(stderr, L"burn_folder: leaving out " + path + L", a link to a folder");
        else
        {
            CComPtr<IMediaDataFolder> child;
            Check(target->CreateFolder(CComBSTR(name), child.Put()), L"add ", path);
            AddContent(child, path);
        }
    } while (FindNextFileW(search.Get(), &found));
    // FindNextFileW returns FALSE both at the end and on an error; the last error tells the two
    // apart, and ResultOf can still read it.
    Check(ResultOf(GetLastError() == ERROR_NO_MORE_FILES), L"read the folder ", folder);
}

// The content goes straight into the root of the disc, so the folder's own name survives just as
// the title.
void FillProject(IOrvanePrj* project, const std::wstring& folder)
{
    // UDF keeps the names that are too long for Joliet.
    Check(project->set_FileSystem(FISYS_JOLIET | FISYS_UDF_102), L"choose the file systems");
    Check(project->set_DiscTitle(CComBSTR(folder.substr(folder.rfind(L'\\') + 1))), L"set the title");

    CComPtr<IMediaDataTree> tree;
    CComPtr<IMediaDataFolder> root;
    Check(project->get_MediaDataTree(tree.Put()), L"get the data tree");
    Check(tree->get_RootFolder(root.Put()), L"get the root folder");
    AddContent(root, folder);
}

void Burn(IBurnPrj* project, const std::wstring& image)
{
    CComPtr<IBurnMgr> burner;
    Check(project->get_BurnMgr(burner.Put()), L"get the burn manager");

    CComPtr<IConnectionPoint> events;
    DWORD cookie;
    Check(burner.As<IConnectionPointContainer>()->FindConnectionPoint(DIID__IBurnMgrEvents, events.Put()),
          L"find the events");
    Check(events->Advise(CComObject<CProgressLine>::Create(), &cookie), L"listen to the events");
    // Stands after Advise because it needs the cookie, and before the burn so that it also runs
    // when a later Check throws.
    const ScopeExit unadvise([&] { events->Unadvise(cookie); });

    // The SDK takes an image path in the ANSI code page, which cannot spell every path. So the image is burned under
    // a plain name, relative to its folder, and gets its own name afterwards.
    const std::wstring plainName = Format(L"~burn%u.iso", GetCurrentProcessId());
    Check(ResultOf(SetCurrentDirectoryW(image.substr(0, image.rfind(L'\\') + 1).c_str())), L"write ", image);
    Check(burner->set_ImagePath(CComBSTR(plainName)), L"set the image path");
    // The result waits until the progress line has been ended, so that an error message starts on
    // a line of its own.
    const HRESULT burned = burner->Burn(VARIANT_FALSE);
    std::puts("");
    Check(burned, L"burn the files into ", image);

    // After a successful move nothing is left under the plain name and the deletion finds no file;
    // after a failed one it removes the burned image.
    const ScopeExit discard([&] { DeleteFileW(plainName.c_str()); });
    Check(ResultOf(MoveFileExW(plainName.c_str(), image.c_str(), MOVEFILE_REPLACE_EXISTING)), L"write ", image);
}

void BurnFolder(const std::wstring& folder, const std::wstring& image)
{
    // S_FALSE, for a thread where COM already runs, passes the check too.
    Check(CoInitialize(nullptr), L"start COM");
    CComPtr<ISingletonCollection> singletons;
    Check(CoCreateInstance(CLSID_SingletonCollection, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(singletons.Put())),
          L"start the SDK (is TQ_OrvaneSDK.dll registered?)");
    CComPtr<IOrvaneSDK> sdk;
    Check(singletons->get_OrvaneSDK(sdk.Put()), L"get the root object");

    CComPtr<IBurnPrj> project;
    Check(sdk->CreateProject(ORVANPROJECT_TYPE_CREATE_DATA, 0, project.Put()), L"create a project");
    // Locals go in reverse order, so this runs while both sdk and project still hold their
    // objects, after a failure as well.
    const ScopeExit deleteProject([&] { sdk->DeleteProject(project.Address()); });

    // Filling and burning work on one project, seen through two of its interfaces.
    FillProject(project.As<IOrvanePrj>(), folder);
    Burn(project, image);
    Print(stdout, L"Wrote " + image);
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    SetConsoleOutputCP(CP_UTF8);
    // The program's own name counts, so two arguments make three.
    if (argc != 3)
    {
        Print(stderr, L"usage: burn_folder FOLDER IMAGE");
        return 2;
    }
    try
    {
        // Both paths are made full before Burn changes the current folder, which would give a
        // relative one another meaning.
        BurnFolder(FullPath(argv[1]), FullPath(argv[2]));
        return 0;
    }
    catch (const Failure& failure)
    {
        Print(stderr, L"burn_folder: " + failure.message);
        return 1;
    }
}
