// What the device service makes of answers that the bundled drives never give.
#include "device/device_test.h"
#include "engines/KDDEVMGR.h"
#include "engines/kDiscDup.h"
#include "engines/kdrComm.h"

using namespace testing;

namespace
{
/// Stands for both objects of the device manager.
struct FakeObject : TImplements<IKdsDeviceAccess, IKdsMediaProtection, IKdsWriteSpeedList>
{
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP BeginAccess() override { return ++accesses, S_OK; }
    STDMETHODIMP EndAccess() override { return --accesses, S_OK; }

    STDMETHODIMP GetProtectionFlags(DWORD* flags, int, int, int, int, int, int, int, int) override
    {
        *flags = protection;
        return protectionResult;
    }

    STDMETHODIMP GetCount(int* count) override { return *count = 1, S_OK; }
    STDMETHODIMP GetItem(int, WriteSpeedItem* entry) override { return *entry = item, S_OK; }

    int references = 0, accesses = 0;
    DWORD protection = 0;
    HRESULT protectionResult = S_OK;
    WriteSpeedItem item{0, 80, 10, 7, {}};
};

class EngineAnswers : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        AddDrive('E', "CD-R");
        AddDrive('F', "CD-R");
        Devices();
        const auto handOut = [this](int, IUnknown** result) { return object.QueryInterface(IID_PPV_ARGS(result)); };
        m_device.emplace(handOut);
        m_table.emplace(handOut);
        m_info.emplace([this](int, long* result) { return ++discQueries, *result = flags, S_OK; });
    }

    void TearDown() override
    {
        EXPECT_EQ(object.references, 0);
        EXPECT_EQ(object.accesses, 0);
    }

    /// Asking for the other drive first empties the cache.
    static std::string FreshSpeed(SpeedQuery query)
    {
        Speed(query, 'F', 0);
        return Speed(query, 'E', 0);
    }

    FakeObject object;
    long flags = DSCINF_CDR;
    int discQueries = 0;

private:
    std::optional<Replace<kdsGetDeviceObject>> m_device;
    std::optional<Replace<kdsGetWriteSpeedTable>> m_table;
    std::optional<Replace<kdsGetDiscInfo>> m_info;
};
} // namespace

TEST_F(EngineAnswers, DiscFlagsBecomeTypeBits)
{
    const std::pair<long, DWORD> cases[] = {
        {DSCINF_DVD, DSCTYPEINFO_DVD_ROM},
        {DSCINF_DVD | DSCINF_ROM | DSCINF_DVD_CSS_PROTECTED, DSCTYPEINFO_DVD_ROM | DSCTYPEINFO_CSS_PROTECTED},
        {DSCINF_ROM, DSCTYPEINFO_CD_ROM},
        {DSCINF_DVD | DSCINF_DVD_R | DSCINF_DUAL_LAYER, DSCTYPEINFO_DVD_R_DL},
        {DSCINF_DVD | DSCINF_DVDPLUSR | DSCINF_DUAL_LAYER, DSCTYPEINFO_DVD_PLUSR_DL},
        {DSCINF_DVD | DSCINF_DVDRW_SEQ | DSCINF_INCOMPLETE_SESSION,
         DSCTYPEINFO_DVD_RWIncW | DSCTYPEINFO_SESSION_APPENDABLE},
        {DSCINF_DVD | DSCINF_DVDRW_OVERWRITE | DSCINF_FORMATED, DSCTYPEINFO_DVD_RWResOW | DSCTYPEINFO_FORMATTED},
        {DSCINF_DVD | DSCINF_DVDRAM | DSCINF_HARD_WRITE_PROTECTED, DSCTYPEINFO_DVD_RAM | DSCTYPEINFO_WRITE_PROTECTED},
        {DSCINF_BD | DSCINF_ROM, DSCTYPEINFO_BD_ROM},
        {DSCINF_BD | DSCINF_DVDRAM | DSCINF_DUAL_LAYER, DSCTYPEINFO_BD_RE_DL},
        {DSCINF_BD | DSCINF_DVD_R | DSCINF_DUAL_LAYER, DSCTYPEINFO_BD_R_DL},
        {DSCINF_BD | DSCINF_DVD_R | DSCINF_PSEUDO_OVERWRITE, DSCTYPEINFO_BD_R | DSCTYPEINFO_BD_R_LOW},
        {DSCINF_BD | DSCINF_DVDPLUSR, 0},
        {DSCINF_HDDVD | DSCINF_DVD_R | DSCINF_ROM, 0},
        {DSCINF_MRW_FORMATABLE | DSCINF_APPENDABLE, DSCTYPEINFO_MRW_FORMATTABLE | DSCTYPEINFO_APPENDABLE},
        {DSCINF_MRW_FORMATED | DSCINF_SOFT_WRITE_PROTECTED, DSCTYPEINFO_MRW_FORMATTED | DSCTYPEINFO_WRITE_PROTECTED},
        {DSCINF_FULLY_FORMATED | DSCINF_RANDOM_WRITABLE | DSCINF_EXTENDED_INFORMATION, DSCTYPEINFO_FULLY_FORMATTED},
    };
    for (const auto& [answer, type] : cases)
    {
        flags = answer;
        EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDiscType, 0), type) << std::hex << answer;
    }

    // The Ex form has its own query, which here still tells of the real disc.
    constexpr DWORD kBlankCd = DSCTYPEINFO_CD_R | DSCTYPEINFO_BLANK_DISC;
    object.protection = kProtectionAacs;
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDiscTypeEx, 0), kBlankCd | DSCTYPEINFO_AACS_PROTECTED);
    object.protection = ~kProtectionAacs;
    EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDiscTypeEx, 0), kBlankCd | DSCTYPEINFO_CPRM_PROTECTED);

    DWORD untouched = 7;
    object.protectionResult = E_ACCESSDENIED;
    EXPECT_EQ(Devices()->GetDiscType(0, &untouched), E_ACCESSDENIED);
    EXPECT_EQ(Devices()->GetDiscType(2, &untouched), E_FAIL);
    EXPECT_EQ(untouched, 7u);
}

TEST_F(EngineAnswers, ContentCodesBecomeContentKinds)
{
    const struct
    {
        long flags;
        int code;
        ORVAN_MEDIA_CONTENT content;
    } cases[] = {
        {DSCINF_CDR, ORVAN_CNT_DATA, ORVAN_CNT_UNKNOW},
        {DSCINF_CDRW, ORVAN_CNT_AUDIO | ORVAN_CNT_CDTEXT, ORVAN_CNT_AUDIO},
        {DSCINF_ROM, 8, ORVAN_CNT_CDEXTRA},
        {DSCINF_ROM | DSCINF_DVD, 8, ORVAN_CNT_DVD_VR},
        {DSCINF_BD, 16, ORVAN_CNT_AVCREC},
        {DSCINF_DVD, 1, ORVAN_CNT_DATA},
        {DSCINF_DVD, 7, ORVAN_CNT_UNKNOW},
        {DSCINF_DVD, 17, ORVAN_CNT_UNKNOW},
        {0, -1, ORVAN_CNT_UNKNOW},
    };
    for (const auto& [discFlags, code, content] : cases)
    {
        const Replace<kdsGetDiscFlags> disc(discFlags);
        const Replace<kddGetCDContentType> cd(code);
        const Replace<kddGetDiscContentType> other(DiscContent{code});
        EXPECT_EQ(Get(Devices(), &IBurnDeviceUtil::GetDiscContentType, 0), content) << discFlags << ' ' << code;
    }
}

TEST_F(EngineAnswers, SpeedFiguresBecomeLabels)
{
    const struct
    {
        long flags;
        WORD speed, divisor;
        std::string write, read;
    } cases[] = {
        {DSCINF_CDR, 485, 10, "48x (7200 KB/s) = 7", "48x (300 KB/s) = 485"},
        {DSCINF_CDR, 7056, 176, "40x (6000 KB/s) = 7", "40x (6000 KB/s) = 7056"},
        {DSCINF_DVD, 9, 4, "2.1x (3116 KB/s) = 7", "2.2x (3047 KB/s) = 9"},
        {DSCINF_BD, 65, 10, "6.5x (27007 KB/s) = 7", "6.0x (24930 KB/s) = 65"},
        {DSCINF_HDDVD, 20, 10, "2.0x (8310 KB/s) = 7", "2.0x (8310 KB/s) = 20"},
        {DSCINF_DVD, kUnlabelledSpeed, 0, " = 65535", Failure(E_FAIL)},
        {DSCINF_CDR, 80, 0, Failure(E_FAIL), Failure(E_FAIL)},
    };
    const Replace<kdcGetReadSpeed> readSpeed([&](int, int, DWORD* client, DWORD* speed, DWORD* divisor) {
        *client = 1;
        *speed = object.item.wSpeed;
        *divisor = object.item.wDivisor;
        return S_OK;
    });
    for (const auto& entry : cases)
    {
        flags = entry.flags;
        object.item.wSpeed = entry.speed;
        object.item.wDivisor = entry.divisor;
        EXPECT_EQ(FreshSpeed(kWrite), entry.write);
        EXPECT_EQ(FreshSpeed(kRead), entry.read);
    }
    EXPECT_EQ(Speed(kWrite, -1, 0), Failure(E_INVALIDARG));
    EXPECT_EQ(Speed(kRead, 0, 0), Failure(E_INVALIDARG));
}

TEST_F(EngineAnswers, TheSpeedCachesHoldOneDriveUntilTheCallsPause)
{
    constexpr DWORD kLifetime = 3000;
    for (const SpeedQuery query : {kRead, kWrite})
    {
        // On a machine that stalls for as long as the cache lives, a second query is right: then try again.
        for (DWORD start = 0; start == 0 || GetTickCount() - start > kLifetime;)
        {
            Speed(query, 'F', 0);
            start = GetTickCount();
            discQueries = 0;
            for (const int letter : {'E', 'E', 'E', 'F', 'E'})
                Speed(query, letter, 0);
        }
        EXPECT_EQ(discQueries, 3);
    }

    flags = DSCINF_DVD;
    Sleep(kLifetime + 100);
    EXPECT_EQ(Speed(kWrite, 'E', 0), "8.0x (11080 KB/s) = 7");
    EXPECT_EQ(Speed(kRead, 'E', 0), "48.0x (66480 KB/s) = 8448");
}
