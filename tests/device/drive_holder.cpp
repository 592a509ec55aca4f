// Another client of drive E, which stops half-way, makes the file `holding` and waits to be killed.
// Its argument is the type of the project that it burns; with 0 it only reserves the drive and locks its door.
#include "device/device_test.h"

struct Holder : DeviceTest
{
    static void Hold()
    {
        WriteBytes(L"holding", "");
        Sleep(INFINITE);
    }

    static void Reserve()
    {
        Require(Devices()->LockBurnDrive('E', VARIANT_TRUE));
        BurnFile('E'); // takes a reservation of its own and gives it back
        Require(Devices()->LockDriveDoor('E', VARIANT_TRUE));
        Hold();
    }

    static void Burn(ORVAN_PROJECT_TYPE type)
    {
        const auto burner = BurnerOfFile('E', L"large.bin", 8 << 20, type);
        Require(burner->set_DirectBurn(VARIANT_TRUE));
        bool recording = false;
        int reports = 0;
        const EventSink sink(burner, [&](const Event& event, long&) {
            recording |= event == Event{kOnFunction, {FUNC_RECORDING}};
            if (recording && event.id == kOnBurnProgress && ++reports == 3)
                Hold();
        });
        burner->Burn(VARIANT_FALSE);
    }
};

int main(int, char** argv)
{
    Require(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    const auto type = static_cast<ORVAN_PROJECT_TYPE>(atoi(argv[1]));
    type == ORVANPROJECT_TYPE_NULL ? Holder::Reserve() : Holder::Burn(type);
}
