// Passes hostile VARIANTs to every member that takes a VARIANT and prints what each call answered:
//     hostile_calls COUNT SEED MODE
// MODE is the number of an execution mode.
// It runs in a folder with a copy of the product in sdk, whose settings there choose the diagnostics. A line is out
// before the next call is made, so that the output of a client that died ends where it died.
#include "diagnostics/hostile_variants.h"
#include "support/sdk_test.h"

#include <fcntl.h>
#include <io.h>

#include <functional>

namespace
{
/// The product in sdk, as the tests reach it.
struct Client : SdkTest
{
    using SdkTest::Collection;
};

/// An [out] VARIANT holds a value of the callee's only after a success; before, it holds one that nobody may clear.
void ReleaseResult(VARIANT& slot, HRESULT result)
{
    if (result == S_OK)
        VariantClear(&slot);
}

void Run(unsigned count, unsigned seed, ExecuteModelType mode)
{
    const auto collection = Client::Collection();
    Require(Get(collection, &ISingletonCollection::get_ExecuteModel)->put_Mode(mode));
    const auto sdk = Get(collection, &ISingletonCollection::get_OrvaneSDK);
    const auto project = Get(sdk, &IOrvaneSDK::CreateProject, ORVANPROJECT_TYPE_CREATE_DATA, 0);
    const auto projects = Get(sdk, &IOrvaneSDK::get_Projects);
    const auto list = projects.As<IList>();
    const auto enumerator = Get(projects, &IEnumerable::GetEnumerator);
    IDispatch* const ours[] = {list.As<IDispatch>().Get(), project.As<IDispatch>().Get()};
    HostileVariants variants(seed, ours);

    const std::pair<const char*, std::function<std::string(VARIANT)>> members[] = {
        {"putref_Item", [&](VARIANT value) { return Format("0x%08x", list->putref_Item(0, value)); }},
        {"Add",
         [&](VARIANT value) {
             long index = -5;
             const HRESULT result = list->Add(value, &index);
             return Format("0x%08x %ld", result, index);
         }},
        {"Contains",
         [&](VARIANT value) {
             VARIANT_BOOL found = 7;
             const HRESULT result = list->Contains(value, &found);
             return Format("0x%08x %d", result, found);
         }},
        {"IndexOf",
         [&](VARIANT value) {
             long index = -5;
             const HRESULT result = list->IndexOf(value, &index);
             return Format("0x%08x %ld", result, index);
         }},
        {"Insert", [&](VARIANT value) { return Format("0x%08x", list->Insert(0, value)); }},
        {"Remove", [&](VARIANT value) { return Format("0x%08x", list->Remove(value)); }},
        {"get_Item",
         [&](VARIANT slot) {
             const HRESULT result = list->get_Item(0, &slot);
             const std::string text = Format("0x%08x %04x", result, slot.vt);
             ReleaseResult(slot, result);
             return text;
         }},
        {"Next", [&](VARIANT slot) {
             ULONG fetched = 5;
             const HRESULT result = enumerator->Next(1, &slot, &fetched);
             const std::string text = Format("0x%08x %lu %04x", result, fetched, slot.vt);
             ReleaseResult(slot, result);
             Require(enumerator->Reset());
             return text;
         }}};
    for (unsigned index = 0; index < count; ++index)
    {
        const VARIANT value = variants[index];
        for (const auto& [name, call] : members)
        {
            printf("%u %04x %s: ", index, value.vt, name);
            fflush(stdout);
            printf("%s\n", call(value).c_str());
            fflush(stdout);
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY); // the output is read on Linux
    try
    {
        Require(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        Run(argc > 1 ? strtoul(argv[1], nullptr, 10) : HostileVariants::kFixedCases,
            argc > 2 ? strtoul(argv[2], nullptr, 10) : 1,
            ExecuteModelType(argc > 3 ? strtoul(argv[3], nullptr, 10) : 0));
    }
    catch (const std::exception& failure)
    {
        printf("\n%s\n", failure.what());
        return 2;
    }
    return 0;
}
