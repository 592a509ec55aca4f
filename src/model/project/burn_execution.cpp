// Planning and running the burn of a media project.
#include "engines/KDDEVMGR.h"
#include "engines/debug_log.h"
#include "model/burn/secured_disc.h"
#include "model/project/orvane_prj.h"

#include <optional>

namespace
{
constexpr DWORD kPauseBetweenDiscs = 300; // milliseconds
constexpr int kNextDiscQuestionType = 1;
constexpr int kFollowsAudioSession = 1;

/// Each engine knows only its own session, and by the time the data is found too large the disc is spent.
bool ExceedsDisc(int drive, KdaProject* audio, KdrProject* data)
{
    constexpr ULONGLONG kAudioSectorSize = 2352, kDataSectorSize = 2048;
    DWORD total = 0, free = 0, available = 0, blockSize = 0;
    return SUCCEEDED(kdsGetDiscSpaceInfo1(kdsGetDeviceIndex(drive), &total, &free, &available, &blockSize)) &&
           kdaEstimateSize(audio) / kAudioSectorSize + kdrEstimateSize(data) / kDataSectorSize > total;
}
} // namespace

HRESULT COrvanePrj::InitializeSteps(IKDRCallBackEx& callback)
{
    DWORD steps = STEP_CHECK | STEP_CREATE_IMAGE;
    int drive = 0;
    if (!*m_imagePath)
    {
        drive = DriveOrNone();
        VARIANT_BOOL direct = VARIANT_FALSE, test = VARIANT_FALSE, verify = VARIANT_FALSE;
        m_burnMgr->get_DirectBurn(&direct);
        m_burnMgr->get_WriteTest(&test);
        m_burnMgr->get_Verify(&verify);

        DWORD fileSystem = 0;
        get_FileSystem(&fileSystem);
        BOOL erase = FALSE, format = FALSE;
        if (!m_context.IsEditProject())
            kdrNeedEraseFormat(drive, fileSystem, &erase, &format);

        steps = STEP_CHECK | STEP_ERASE | STEP_RECORD | STEP_FINALIZE | StepIf(format, STEP_FORMAT) |
                StepIf(test, STEP_RECORD_TEST) | StepIf(!direct, STEP_WRITE_IMAGE_FILE) | StepIf(verify, STEP_VERIFY);
        if (m_context.type == ORVANPROJECT_TYPE_CD_EXTRA)
            steps |= STEP_CHECK_NEXT | STEP_RECORD_NEXT | STEP_FINALIZE_NEXT | StepIf(verify, STEP_VERIFY_NEXT);
    }
    LogValue("COrvanePrj::InitializeSteps dwStepmask:", steps);
    callback.InitSteps(steps, 0, drive, TRUE);
    return S_OK;
}

HRESULT COrvanePrj::DoBurn(VARIANT_BOOL createThread)
{
    RETURN_IF_FAILED(InitializeSteps(m_burnMgr->Callback()));
    if (m_context.type == ORVANPROJECT_TYPE_CD_EXTRA)
        return BurnCdExtra(createThread);
    if (m_context.IsAudioProject())
        return BurnAudioSession(createThread);
    return m_context.IsDataProject() ? BurnDataProject(createThread) : S_OK;
}

// Each copy is an audio session and a data session, so the engines write one disc at a time. Copies stays 1.
HRESULT COrvanePrj::BurnCdExtra(VARIANT_BOOL createThread)
{
    kdaPrepareMixedBurn(Audio(), 0);
    BurnSettings dataSettings{};
    dataSettings.size = sizeof dataSettings;
    kdrGetProjectSettings(Data(), &dataSettings);

    int copies;
    RETURN_IF_FAILED(m_burnMgr->get_Copies(&copies));
    if (copies > 0 && ExceedsDisc(DriveOrNone(), Audio(), Data()))
        return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    UpdateSettings([](BurnSettings& settings) { settings.copies = 1; });

    HRESULT outcome = S_OK;
    const auto firstFailure = [&](HRESULT result) { return outcome = FAILED(outcome) ? outcome : result; };
    for (int copy = 0; copy < copies; ++copy)
    {
        if (const HRESULT audio = BurnAudioSession(createThread); FAILED(audio))
            return firstFailure(audio);

        CDataProject session;
        if (FAILED(kdrDupProject(Data(), session.Put())) || !session)
            return firstFailure(E_FAIL);
        kdrSetDiscType(session.Get(), DSCTYPE_CD, DSCTYPE_NONE);
        kdrSetCopyOption(session.Get(), kFollowsAudioSession);
        kdrSetWriteSpeed(session.Get(), dataSettings.writeSpeed, 0);

        const HRESULT data = kdrBurnProject(session.Get(), &m_burnMgr->Callback(), 0, 0, IsTrue(createThread), 0);
        firstFailure(data);
        if (data == E_ABORT)
            break;
    }
    return outcome;
}

HRESULT COrvanePrj::BurnAudioSession(VARIANT_BOOL createThread)
{
    RETURN_IF_FAILED(SwitchCDTextOnIfSet());
    return *m_imagePath ? kdaWriteImageFile(Audio(), m_imagePath, &m_burnMgr->Callback(), 0, 0, 1)
                        : kdaBurnProject(Audio(), &m_burnMgr->Callback(), 0, 0, createThread);
}

HRESULT COrvanePrj::BurnDataProject(VARIANT_BOOL createThread)
{
    std::optional<CSecuredDisc> secured;
    if (m_context.IsSecured())
    {
        if (m_passwordSource == PasswordSource::Nobody)
            return E_FAIL; // a disc that nobody could open
        RETURN_IF_FAILED(secured.emplace(Data()).PrepareSecuredDisc(m_password));
    }

    BOOL spans = FALSE;
    kdrNeedSpanDisc(Data(), &spans);
    if (const int drive = DriveOrNone(); drive > 0)
        kdsLockBurner(drive, TRUE); // the engine unlocks the door when its job ends

    if (spans)
        return BurnSpannedDiscs();
    return *m_imagePath ? kdrWriteImageFile(Data(), m_imagePath, &m_burnMgr->Callback(), 0, 0, 1)
                        : kdrBurnProject(Data(), &m_burnMgr->Callback(), 0, 0, IsTrue(createThread), 0);
}

HRESULT COrvanePrj::BurnSpannedDiscs()
{
    const int drive = DriveOrNone();
    int discs = 0;
    HRESULT result = kdrBeginSpanDisc(Data(), &discs, 0, 0, m_spanMethod);
    const ScopeExit end([this] { Quietly([this] { kdrEndSpanDisc(Data()); }); });

    for (int disc = 0; disc < discs && SUCCEEDED(result); ++disc)
    {
        if (disc > 0)
        {
            kdsAutoEject(drive);
            m_burnMgr->Callback().Function(FUNC_NEXT_DISC);
            if (gfnMessageAgent(MSG_ASK_NEXT_DISC, kNextDiscQuestionType) == KDNANSWER_NO)
                return E_ABORT;
            Sleep(kPauseBetweenDiscs);
        }
        result = kdrBurnSpanDisc(Data(), disc, &m_burnMgr->Callback(), 0, 0, 1, 0);
    }
    return result;
}
