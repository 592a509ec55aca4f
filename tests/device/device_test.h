#pragma once

#include "support/sdk_test.h"

constexpr HRESULT Win32(DWORD error) { return HRESULT_FROM_WIN32(error); }

class DeviceTest : public SdkTest
{
protected:
    static long Flags(int letter)
    {
        long flags = -1, unused = 0;
        Require(Devices()->GetDiscInfo(Index(letter), &flags, &unused));
        return flags;
    }

    /// Total, free and available blocks, and the size of a block.
    static std::vector<DWORD> Space(int letter)
    {
        std::vector<DWORD> space(4);
        Require(Devices()->GetDiscSpaceInfo(Index(letter), &space[0], &space[1], &space[2], &space[3]));
        return space;
    }

    static int Index(int letter) { return Get(Devices(), &IBurnDeviceUtil::GetDeviceIndex, letter); }
    static bool IsBusy(int letter) { return Get(Devices(), &IBurnDeviceUtil::IsBurnDriveBusy, letter); }

    /// A project of one file, which is made here.
    static CComPtr<IBurnMgr> BurnerOfFile(int letter, const std::wstring& name, size_t size = 100,
                                          ORVAN_PROJECT_TYPE type = ORVANPROJECT_TYPE_CREATE_DATA)
    {
        WriteBytes(name, Noise(size));
        const auto project = NewProject(type, letter);
        Get(Root(project), &IMediaDataFolder::CreateFile, Text(FullPath(name)));
        return Burner(project);
    }

    static void BurnFile(int letter, const std::wstring& name = L"first.txt")
    {
        Require(BurnerOfFile(letter, name)->Burn(VARIANT_FALSE));
    }

    using SpeedQuery = decltype(&IBurnDeviceUtil::GetDriveReadSpeedInfo);
    static constexpr SpeedQuery kRead = &IBurnDeviceUtil::GetDriveReadSpeedInfo;
    static constexpr SpeedQuery kWrite = &IBurnDeviceUtil::GetDriveWriteSpeedInfo;

    /// "label = speed", or the failure in hexadecimal.
    static std::string Speed(SpeedQuery query, int letter, int entry)
    {
        CComBSTR label;
        DWORD speed = 0;
        const HRESULT result = (Devices().Get()->*query)(letter, entry, label.Put(), &speed);
        return FAILED(result) ? Failure(result) : Format("%s = %u", ToAnsi(label.View()).c_str(), speed);
    }

    static std::string Failure(HRESULT result) { return Format("%08x", result); }
};
