#include "support/engine_seam.h"

#include "platform/text.h"

#include <map>

namespace
{
/// The instruction `jmp [target]`.
struct [[gnu::packed]] Jump
{
    BYTE opcode[2] = {0xFF, 0x25};
    void** target;
};

std::map<std::string, void*>& Targets()
{
    // Never destroyed: the SDK still calls an engine while the process exits.
    static auto& targets = *new std::map<std::string, void*>;
    return targets;
}

void RedirectExports(BYTE* base)
{
    const auto& headers =
        *reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const auto& exports = *reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(
        base + headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
    const auto names = reinterpret_cast<DWORD*>(base + exports.AddressOfNames);
    const auto ordinals = reinterpret_cast<WORD*>(base + exports.AddressOfNameOrdinals);
    const auto offsets = reinterpret_cast<DWORD*>(base + exports.AddressOfFunctions);
    const auto jumps = static_cast<Jump*>(
        VirtualAlloc(nullptr, exports.NumberOfNames * sizeof(Jump), MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));

    DWORD protection;
    VirtualProtect(offsets, exports.NumberOfFunctions * sizeof(DWORD), PAGE_READWRITE, &protection);
    for (DWORD i = 0; i < exports.NumberOfNames; ++i)
    {
        DWORD& offset = offsets[ordinals[i]];
        void*& target = Targets()[reinterpret_cast<char*>(base + names[i])] = base + offset;
        jumps[i] = {.target = &target};
        offset = reinterpret_cast<uintptr_t>(&jumps[i]) - reinterpret_cast<uintptr_t>(base);
    }
}
} // namespace

void OpenEngineSeam(const std::wstring& folder)
{
    for (const wchar_t* name : {L"K32VIDEO", L"KDDEVMGR", L"KSAFData", L"QWCommonUtility", L"kDVDComm", L"kDiscDup",
                                L"kdrAudio", L"kdrAudioData", L"kdrBurn", L"kdrComm"})
        if (const HMODULE engine = LoadLibraryW((JoinPath(folder, name) + L".dll").c_str()))
            RedirectExports(reinterpret_cast<BYTE*>(engine));
}

void*& EngineJump(const char* function) { return Targets().at(function); }
