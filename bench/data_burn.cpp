// Burning a data project to an image, from the first CreateFile on, against a program that only copies the bytes.
#include "bench.h"
#include "data_project.h"

#include "platform/handles.h"
#include "platform/text.h"
#include "platform/thread.h"

#include <atomic>
#include <cmath>
#include <vector>

namespace
{
constexpr size_t kMiB = 1 << 20;
constexpr wchar_t kFolder[] = L"data_burn";
constexpr wchar_t kTarget[] = L"data_burn\\target";

using Paths = std::vector<std::wstring>;

CHandle Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    CHandle file(CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr));
    if (!file)
        ThrowLastError();
    return file;
}

void Write(const CHandle& file, const char* bytes, DWORD size)
{
    if (DWORD written; !WriteFile(file.Get(), bytes, size, &written, nullptr))
        ThrowLastError();
}

/// Source files that last as long as the object.
struct Files
{
    Files(int count, size_t size)
    {
        const std::string bytes(std::min(size, kMiB), 'x');
        for (int number = 0; number < count; ++number)
        {
            // Wine searches the whole folder for each name that is new in it.
            folders.push_back(Format(L"%s\\%d", kFolder, number / 200));
            CreateDirectoryW(folders.back().c_str(), nullptr);
            const CHandle file =
                Open(paths.emplace_back(Format(L"%s\\source file %d.dat", folders.back().c_str(), number)),
                     GENERIC_WRITE, CREATE_ALWAYS);
            for (size_t done = 0; done < size; done += bytes.size())
                Write(file, bytes.data(), bytes.size());
        }
    }

    ~Files()
    {
        for (const std::wstring& path : paths)
            DeleteFileW(path.c_str());
        for (const std::wstring& folder : folders)
            RemoveDirectoryW(folder.c_str());
    }

    Paths paths, folders;
};

void Concatenate(const Paths& paths)
{
    std::string buffer(kMiB, '\0');
    // With CREATE_ALWAYS the copy takes much longer under Wine, which would flatter the burn.
    const CHandle target = Open(kTarget, GENERIC_WRITE, CREATE_NEW);
    for (const std::wstring& path : paths)
    {
        const CHandle source = Open(path, GENERIC_READ, OPEN_EXISTING);
        for (DWORD count; ReadFile(source.Get(), buffer.data(), buffer.size(), &count, nullptr) && count > 0;)
            Write(target, buffer.data(), count);
    }
}

void Burn(IOrvaneSDK* sdk, const Paths& paths)
{
    const DataProject data(sdk);
    for (const std::wstring& path : paths)
        ThrowIfFailed(data.root->CreateFile(CComBSTR(path), CComPtr<IMediaDataFile>().Put()));
    CComPtr<IBurnMgr> burner;
    ThrowIfFailed(data.project->get_BurnMgr(burner.Put()));
    ThrowIfFailed(burner->set_ImagePath(CComBSTR(kTarget)));
    ThrowIfFailed(burner->Burn(VARIANT_FALSE));
}

/// The best of a few runs of each, in turns, so that a busy machine slows both alike.
double BurnAgainstCopy(IOrvaneSDK* sdk, const Files& files)
{
    double copy = HUGE_VAL, burn = HUGE_VAL;
    for (int run = 0; run < 5; ++run)
    {
        copy = std::min(copy, Seconds([&] { Concatenate(files.paths); }));
        DeleteFileW(kTarget);
        burn = std::min(burn, Seconds([&] { Burn(sdk, files.paths); }));
        DeleteFileW(kTarget);
    }
    return burn / copy;
}

/// From the address space, because the process's own counters read 0 under the emulator.
size_t CommittedBytes()
{
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region); at += region.RegionSize)
        total += region.State == MEM_COMMIT ? region.RegionSize : 0;
    return total;
}

double PeakMemory(IOrvaneSDK* sdk, const Paths& paths)
{
    std::atomic<bool> done = false;
    size_t peak = 0;
    const CHandle watcher = BeginThread([&] {
        for (; !done; Sleep(2))
            peak = std::max(peak, CommittedBytes());
    });
    {
        const ScopeExit stop([&] { done = true, WaitForSingleObject(watcher.Get(), INFINITE); });
        Burn(sdk, paths);
    }
    DeleteFileW(kTarget);
    return peak;
}
} // namespace

int main()
{
    CComPtr<IOrvaneSDK> sdk;
    ThrowIfFailed(StartSdk()->get_OrvaneSDK(sdk.Put()));
    CreateDirectoryW(kFolder, nullptr);
    DeleteFileW(kTarget);
    {
        const Files large(8, 128 * kMiB);
        Report("burn of 1 GiB in 8 files against a plain copy", BurnAgainstCopy(sdk, large), 1.25);
        PeakMemory(sdk, large.paths); // the first watcher itself leaves some memory in use
        const double forOne = PeakMemory(sdk, {large.paths.front()});
        Report("MiB more memory for a burn of 1 GiB than of 128 MiB", (PeakMemory(sdk, large.paths) - forOne) / kMiB,
               4);
    }
    Report("burn of 20,000 small files against a plain copy", BurnAgainstCopy(sdk, Files(20'000, 1500)), 2);
    RemoveDirectoryW(kFolder);
}
