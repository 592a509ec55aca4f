// How adding, walking and deleting the items of one folder grows with their number.
#include "bench.h"
#include "data_project.h"

#include "platform/module.h"
#include "platform/text.h"

#include <cmath>
#include <vector>

namespace
{
void AddWalkDelete(IOrvaneSDK* sdk, int count, bool fromFirst)
{
    const DataProject data(sdk);
    const CComBSTR source(ModulePath());
    const auto folder = data.root.As<IMediaDataFolder2>();
    for (int number = 0; number < count; ++number)
        ThrowIfFailed(folder->CreateFile(source, CComBSTR(Format(L"%d.dat", number)), CComPtr<IMediaDataFile>().Put()));

    CComPtr<IMediaDataArray> children;
    CComPtr<IEnumVARIANT> walk;
    ThrowIfFailed(data.root->get_Datas(children.Put()));
    ThrowIfFailed(children.As<IEnumerable>()->GetEnumerator(walk.Put()));
    std::vector<CComPtr<IMediaData>> items;
    for (CComVariant next; walk->Next(1, &next, nullptr) == S_OK; VariantClear(&next))
    {
        items.push_back(CComPtr<IDispatch>(next.pdispVal).As<IMediaData>());
        ThrowIfFailed(items.back()->get_Name(CComBSTR().Put()));
    }

    for (int number = 0; number < count; ++number)
        ThrowIfFailed(data.root->DeleteData(items.at(fromFirst ? number : count - 1 - number).Address()));
}

double Growth(IOrvaneSDK* sdk, bool fromFirst)
{
    double few = HUGE_VAL, many = HUGE_VAL;
    for (int run = 0; run < 3; ++run)
    {
        few = std::min(few, Seconds([&] { AddWalkDelete(sdk, 10'000, fromFirst); }));
        many = std::min(many, Seconds([&] { AddWalkDelete(sdk, 100'000, fromFirst); }));
    }
    return many / few;
}
} // namespace

int main()
{
    CComPtr<IOrvaneSDK> sdk;
    ThrowIfFailed(StartSdk()->get_OrvaneSDK(sdk.Put()));
    Report("100,000 items against 10,000, deleted from the last", Growth(sdk, false), 12);
    Report("100,000 items against 10,000, deleted from the first", Growth(sdk, true), 12);
}
