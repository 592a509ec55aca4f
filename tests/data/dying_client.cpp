#include "dying_client.h"

#include "support/import_hook.h"
#include "support/sdk_test.h"

namespace
{
int g_writesLeft;
bool g_die;

BOOL Fail()
{
    if (g_die)
        TerminateProcess(GetCurrentProcess(), kDied);
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

BOOL WINAPI CountedWrite(HANDLE file, const void* bytes, DWORD size, DWORD* written, OVERLAPPED* position)
{
    const bool last = g_writesLeft-- == 0;
    const BOOL done = WriteFile(file, bytes, last ? size / 2 : size, written, position);
    return last ? Fail() : done;
}

BOOL WINAPI CountedRename(const wchar_t* from, const wchar_t* to, DWORD flags)
{
    return g_writesLeft-- == 0 ? Fail() : MoveFileExW(from, to, flags);
}

struct Client : SdkTest
{
    static HRESULT Work(const std::string& file, const std::string& action, const std::string& target)
    {
        const auto project = NewProject(ORVANPROJECT_TYPE_NULL).As<IOrvanePrj>();
        Require(project->Load(Text(ToWide(file))));
        const HMODULE engine = GetModuleHandleW(L"kdrBurn.dll");
        const ImportHook writes(engine, L"kernel32", "WriteFile", CountedWrite);
        const ImportHook renames(engine, L"kernel32", "MoveFileExW", CountedRename);
        if (action == "save")
            return project->Save(Text(ToWide(target)));
        Require(Burner(project)->set_ImagePath(Text(ToWide(target))));
        return Burner(project)->Burn(VARIANT_FALSE);
    }
};
} // namespace

int main(int argc, char** argv)
{
    g_writesLeft = std::stoi(argv[1]);
    g_die = argv[2] == std::string("die");
    Require(CoInitialize(nullptr));
    return Client::Work(argv[3], argc > 4 ? argv[4] : "", argc > 5 ? argv[5] : "");
}
