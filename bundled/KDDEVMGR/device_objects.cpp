// The objects that the device manager hands out.
#include "engines/KDDEVMGR.h"

#include "KDDEVMGR/device_manager.h"
#include "common/boundary.h"
#include "platform/com_object.h"

namespace
{
/// A disc in a file carries no copy protection, and asking needs no exclusive access.
class CDeviceObject : public TImplements<IKdsDeviceAccess, IKdsMediaProtection>
{
public:
    STDMETHODIMP BeginAccess() override { return S_OK; }
    STDMETHODIMP EndAccess() override { return S_OK; }

    STDMETHODIMP GetProtectionFlags(DWORD* flags, int, int, int, int, int, int, int, int) override
    {
        return ResultOf([&] { Required(flags) = 0; });
    }
};

class CWriteSpeedList : public TImplements<IKdsWriteSpeedList>
{
public:
    explicit CWriteSpeedList(const Medium& medium) : m_medium(medium) {}

    STDMETHODIMP GetCount(int* count) override
    {
        return ResultOf([&] { Required(count) = m_medium.speeds.size(); });
    }

    STDMETHODIMP GetItem(int entry, WriteSpeedItem* item) override
    {
        return ResultOf([&] {
            const WORD speed = m_medium.Speed(entry);
            Required(item) = {0, speed, kSingleSpeed, m_medium.Rate(speed), {}};
        });
    }

private:
    const Medium& m_medium;
};
} // namespace

HRESULT kdsGetDeviceObject(int letter, IUnknown** device)
{
    return Guarded([&] {
        g_devices.ByLetter(letter);
        return CComObject<CDeviceObject>::Create()->QueryInterface(IID_PPV_ARGS(&Required(device)));
    });
}

HRESULT kdsGetWriteSpeedTable(int letter, IUnknown** table)
{
    return Guarded([&] {
        const Medium& medium = *g_devices.ByLetter(letter).LoadedDisc().medium;
        return CComObject<CWriteSpeedList>::Create(medium)->QueryInterface(IID_PPV_ARGS(&Required(table)));
    });
}
