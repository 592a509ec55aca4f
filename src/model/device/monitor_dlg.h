#pragma once

#include "platform/handles.h"

class CBurnDeviceUtil;

/// The hidden window that receives device changes and the end of a preview, while its thread pumps messages.
class CMonitorDlg
{
public:
    explicit CMonitorDlg(CBurnDeviceUtil& owner);

    HWND Handle() const { return m_window.Get(); }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CWindowHandle m_window;
    TUniqueHandle<HDEVNOTIFY, UnregisterDeviceNotification> m_notification;
};
