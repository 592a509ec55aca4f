' Lists the drives, as a script host's client would.
Set devices = CreateObject("TQ_OrvaneSDK.SingletonCollection").BurnDeviceUtil
For index = 0 To devices.TotalDevice - 1
    WScript.Echo Chr(devices.GetDriveLetter(index)) & ": " & devices.GetDeviceName(index)
Next
