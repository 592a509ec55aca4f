#include "KDDEVMGR/media_notice.h"

#include "common/boundary.h"
#include "platform/lock.h"
#include "platform/thread.h"

#include <deque>
#include <map>

// The message carries a pointer, so it cannot be posted: a courier thread sends it and waits. Each receiving thread
// has its own courier, because one that never dispatches messages must not hold up the others.
namespace
{
struct Notice
{
    HWND window;
    WPARAM event;
    int letter;
};

CLock g_lock;
/// By receiving thread. An entry exists exactly while its courier runs.
std::map<DWORD, std::deque<Notice>> g_queues;

std::optional<Notice> TakeNext(DWORD receiver)
{
    const std::lock_guard guard(g_lock);
    const auto queue = g_queues.find(receiver);
    if (queue->second.empty())
    {
        g_queues.erase(queue);
        return std::nullopt;
    }
    const Notice notice = queue->second.front();
    queue->second.pop_front();
    return notice;
}

void Deliver(DWORD receiver)
{
    while (const std::optional<Notice> notice = TakeNext(receiver))
    {
        DEV_BROADCAST_VOLUME volume{sizeof volume, DBT_DEVTYP_VOLUME, 0, 1UL << (notice->letter - 'A'), DBTF_MEDIA};
        SendMessageW(notice->window, WM_DEVICECHANGE, notice->event, reinterpret_cast<LPARAM>(&volume));
    }
}

void Enqueue(DWORD receiver, const Notice& notice)
{
    const std::lock_guard guard(g_lock);
    const auto [queue, isNew] = g_queues.try_emplace(receiver);
    if (isNew && !ValueOr(false, [&] { return bool(BeginThread([receiver] { Deliver(receiver); })); }))
        g_queues.erase(queue);
    else
        queue->second.push_back(notice);
}

BOOL CALLBACK OfferToWindow(HWND window, LPARAM context)
{
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    const Notice& notice = *reinterpret_cast<const Notice*>(context);
    if (process == GetCurrentProcessId()) // the tray has moved, whether or not a notice gets through
        Quietly([&] { Enqueue(thread, {window, notice.event, notice.letter}); });
    return TRUE;
}
} // namespace

void SendMediaNotice(int letter, WPARAM event)
{
    const Notice notice{nullptr, event, letter};
    EnumWindows(OfferToWindow, reinterpret_cast<LPARAM>(&notice));
}
