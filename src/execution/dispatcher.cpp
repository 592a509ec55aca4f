/*
 * Hands packets to the worker's window and finds the primary interface behind a client's pointer.
 * One way of sending blocks until the packet has run; the other gives the packet away.
 */
#include "execution/dispatcher.h"

IUnknown* PrimaryInterfaceOf(IUnknown* object) noexcept
{
    if (object && IsImplementedHere(object))
        if (const auto wrapper = CComPtr(object).As<IDispatchWrap>())
            wrapper->GetWrapper(&object);
    return object;
}

// The job window answers every packet with 1; a window that is gone answers nothing.
bool SendAndWait(HWND jobWindow, CCommandPacket& packet) noexcept
{
    return SendMessageW(jobWindow, WM_COMMANDPACKET, kSenderOwnsPacket, reinterpret_cast<LPARAM>(&packet)) != 0;
}

bool SendWithoutWaiting(HWND jobWindow, std::unique_ptr<CCommandPacket> packet) noexcept
{
    if (!SendNotifyMessageW(jobWindow, WM_COMMANDPACKET, kReceiverOwnsPacket, reinterpret_cast<LPARAM>(packet.get())))
        return false;
    // From here the receiver deletes the packet, or already has. After a refused send the
    // unique_ptr still frees it.
    packet.release();
    return true;
}
