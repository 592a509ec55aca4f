#include "model/device/monitor_dlg.h"

#include "model/device/burn_device_util.h"

CMonitorDlg::CMonitorDlg(CBurnDeviceUtil& owner)
{
    // No style, so never visible; then no menu, the default class and no title.
    static const struct alignas(DWORD)
    {
        DLGTEMPLATE header;
        WORD menuClassAndTitle[9];
    } emptyTemplate{};
    m_window = CWindowHandle(CreateDialogIndirectParamA(ModuleInstance(), &emptyTemplate.header, GetDesktopWindow(),
                                                        DialogProc, reinterpret_cast<LPARAM>(&owner)));

    DEV_BROADCAST_DEVICEINTERFACE_A filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    if (m_window)
        *m_notification.Put() = RegisterDeviceNotificationA(Handle(), &filter, DEVICE_NOTIFY_ALL_INTERFACE_CLASSES);
}

INT_PTR CALLBACK CMonitorDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto owner = [window] {
        return reinterpret_cast<CBurnDeviceUtil*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    };

    if (message == WM_INITDIALOG)
        SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
    else if (message == WM_COMMAND && HIWORD(wParam) == kPlayEndedNotice && owner())
        Quietly([&] { owner()->OnAudioPlayEnd(reinterpret_cast<HWND>(lParam)); });
    else if (message == WM_DEVICECHANGE && owner())
        Quietly([&] { owner()->NotifyDeviceChange(wParam, reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam)); });
    else
        return FALSE;
    return TRUE;
}
