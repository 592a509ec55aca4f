// The cost of the call path, with diagnostics off, against the bare means that it is built on.
#include "../tests/support/import_hook.h"
#include "bench.h"
#include "platform/thread.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
/// Another thread's window that does nothing.
class BareWindow final : public CWinThread, public CWnd
{
    bool InitInstance() override { return Create(); }
    void ExitInstance() override {}

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM) noexcept override
    {
        return message == WM_USER ? std::optional(1) : std::nullopt;
    }
};

struct BareObject
{
    virtual HRESULT __stdcall Call(int) { return S_OK; }
};

/// The median of many short rounds, each timing both sides, so that a busy machine disturbs little.
template <class Ours, class Bare>
double Ratio(Ours ours, Bare bare)
{
    std::vector<double> ratios;
    for (int round = 0; round < 101; ++round)
        ratios.push_back(Seconds(ours) / Seconds(bare));
    std::ranges::sort(ratios);
    return ratios[ratios.size() / 2];
}

template <class Call>
auto Times(int count, Call call)
{
    return [=] {
        for (int done = 0; done < count; ++done)
            call();
    };
}

template <class Call>
double AllocationsOf(Call call)
{
    static std::atomic<int> count;
    count = 0;
    const ImportHook hook(
        GetModuleHandleW(L"TQ_OrvaneSDK.dll"), L"msvcrt", "malloc", +[](size_t size) { return ++count, malloc(size); });
    Times(1000, call)();
    return count / 1000.0;
}
} // namespace

int main()
{
    const auto collection = StartSdk();
    CComPtr<IExecuteModel> model;
    CComPtr<IOrvaneSDK> sdk;
    CComPtr<IBurnPrj> project;
    ThrowIfFailed(collection->get_ExecuteModel(model.Put()));
    ThrowIfFailed(collection->get_OrvaneSDK(sdk.Put()));
    ThrowIfFailed(sdk->CreateProject(ORVANPROJECT_TYPE_DISC_COPY, 0, project.Put()));

    // A setter that calls no engine, and a getter behind which every earlier call has run.
    const auto copy = project.As<ICopyDiscPrj>();
    const auto set = [&] { ThrowIfFailed(copy->set_ReadSpeed(1)); };
    const auto get = [&] {
        int speed;
        ThrowIfFailed(copy->get_ReadSpeed(&speed));
    };

    BareObject* volatile object = new BareObject;
    Report("direct call / bare virtual call", Ratio(Times(20'000, set), Times(20'000, [&] { object->Call(1); })));
    Report("allocations of a direct call", AllocationsOf(set), 0);

    BareWindow& window = *new BareWindow; // its thread runs to the end
    if (!window.Start())
        ThrowLastError();
    const auto send = [&] { SendMessageW(window.Handle(), WM_USER, 0, 0); };
    const auto notify = [&] { SendNotifyMessageW(window.Handle(), WM_USER, 0, 0); };

    ThrowIfFailed(model->put_Mode(EMT_Thread_Sync));
    Report("waited call / bare SendMessageW", Ratio(Times(200, set), Times(200, send)), 1.25);
    Report("allocations of a waited call", AllocationsOf(set), 0);

    ThrowIfFailed(model->put_Mode(EMT_Thread_ASync));
    Report("unwaited call / bare SendNotifyMessageW",
           Ratio([&] { Times(500, set)(), get(); }, [&] { Times(500, notify)(), send(); }), 1.5);
    Report("allocations of an unwaited call", AllocationsOf(set));
}
