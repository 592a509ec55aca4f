#include "execution/dispatcher.h"

IUnknown* PrimaryInterfaceOf(IUnknown* object) noexcept
{
    if (object && IsImplementedHere(object))
        if (const auto wrapper = CComPtr(object).As<IDispatchWrap>())
            wrapper->GetWrapper(&object);
    return object;
}

HRESULT SendAndWait(HWND jobWindow, CCommandPacket& packet) noexcept
{
    SendMessageW(jobWindow, WM_COMMANDPACKET, kSenderOwnsPacket, reinterpret_cast<LPARAM>(&packet));
    return packet.m_hr;
}

HRESULT SendWithoutWaiting(HWND jobWindow, std::unique_ptr<CCommandPacket> packet) noexcept
{
    if (!SendNotifyMessageW(jobWindow, WM_COMMANDPACKET, kReceiverOwnsPacket, reinterpret_cast<LPARAM>(packet.get())))
        return E_FAIL;
    packet.release();
    return S_OK;
}
