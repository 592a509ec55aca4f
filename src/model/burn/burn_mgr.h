#pragma once

#include "engines/burn_settings.h"
#include "model/burn/burn_callback.h"
#include "model/burn/burn_events.h"

class CBurnPrj;

/// A project's burn options, its burn and the events of that burn. The options themselves lie in the project.
class CBurnMgr final : public CProxy_IBurnMgrEvents, public TWrapped<IBurnMgr>
{
public:
    static constexpr wchar_t kClassName[] = L"BurnMgrClass";

    explicit CBurnMgr(CBurnPrj& owner) : m_pOwner(&owner) {}

    IKDRCallBackEx& Callback() { return m_callback; }

    /// Has the project plan its steps anew, for another disc.
    void ReinitSteps();

    STDMETHODIMP Burn(VARIANT_BOOL createThread) override;

    // The target is a drive or an image file: choosing one drops the other.
    STDMETHODIMP get_BurnDrive(int* drive) override;
    STDMETHODIMP set_BurnDrive(int drive) override;
    STDMETHODIMP set_ImagePath(BSTR path) override;

    // One folder serves all projects.
    STDMETHODIMP get_WorkingFolder(BSTR* path) override;
    STDMETHODIMP set_WorkingFolder(BSTR path) override;

    STDMETHODIMP get_CheckSource(VARIANT_BOOL* on) override { return Load(&Settings::checkSource, on, IfPositive); }
    STDMETHODIMP get_Copies(int* copies) override { return Load(&Settings::copies, copies, AsItIs); }
    STDMETHODIMP get_DirectBurn(VARIANT_BOOL* on) override { return Load(&Settings::useImage, on, IfDirect); }
    STDMETHODIMP get_DiscClose(ORVAN_DISC_CLOSE* close) override
    {
        return Load(&Settings::discClose, close, OneOrZero);
    }
    STDMETHODIMP get_SessionClose(ORVAN_SESSION_CLOSE* close) override
    {
        return Load(&Settings::sessionClose, close, OneOrZero);
    }
    STDMETHODIMP get_SyncDisc(VARIANT_BOOL* on) override { return Load(&Settings::syncDisc, on, IfSet); }
    STDMETHODIMP get_UnderRun(VARIANT_BOOL* on) override { return Load(&Settings::underRun, on, IfPositive); }
    STDMETHODIMP get_UseImage(int* use) override { return Load(&Settings::useImage, use, AsItIs); }
    STDMETHODIMP get_Verify(VARIANT_BOOL* on) override { return Load(&Settings::verify, on, IfPositive); }
    STDMETHODIMP get_WriteMethod(ORVAN_WRITE_METHOD* method) override
    {
        return Load(&Settings::writeMethod, method, OneOrZero);
    }
    STDMETHODIMP get_WriteSpeed(int* speed) override { return Load(&Settings::writeSpeed, speed, AsItIs); }
    STDMETHODIMP get_WriteSpeedType(ORVAN_SPEED_TYPE* type) override
    {
        return Load(&Settings::speedType, type, OneOrZero);
    }
    STDMETHODIMP get_WriteTest(VARIANT_BOOL* on) override { return Load(&Settings::writeTest, on, IfPositive); }

    STDMETHODIMP set_CheckSource(VARIANT_BOOL on) override { return Store(&Settings::checkSource, IsTrue(on)); }
    STDMETHODIMP set_Copies(int copies) override { return copies < 0 ? E_FAIL : Store(&Settings::copies, copies); }
    STDMETHODIMP set_DirectBurn(VARIANT_BOOL on) override { return set_UseImage(IsTrue(on) ? DIRECT_CD : IMAGE_BURN); }
    STDMETHODIMP set_DiscClose(ORVAN_DISC_CLOSE close) override { return Store(&Settings::discClose, close); }
    STDMETHODIMP set_SessionClose(ORVAN_SESSION_CLOSE close) override
    {
        return Store(&Settings::sessionClose, close != 0);
    }
    STDMETHODIMP set_SyncDisc(VARIANT_BOOL on) override { return Store(&Settings::syncDisc, IsTrue(on)); }
    STDMETHODIMP set_UnderRun(VARIANT_BOOL on) override { return Store(&Settings::underRun, IsTrue(on)); }
    STDMETHODIMP set_UseImage(int use) override
    {
        return unsigned(use) > WRITE_IMAGE ? E_FAIL : Store(&Settings::useImage, use);
    }
    STDMETHODIMP set_Verify(VARIANT_BOOL on) override { return Store(&Settings::verify, IsTrue(on)); }
    STDMETHODIMP set_WriteMethod(ORVAN_WRITE_METHOD method) override
    {
        return Store(&Settings::writeMethod, method != 0);
    }
    STDMETHODIMP set_WriteSpeed(int speed) override { return Store(&Settings::writeSpeed, speed); }
    STDMETHODIMP set_WriteSpeedType(ORVAN_SPEED_TYPE type) override { return Store(&Settings::speedType, type != 0); }
    STDMETHODIMP set_WriteTest(VARIANT_BOOL on) override { return Store(&Settings::writeTest, IsTrue(on)); }

    // No engine has this option.
    STDMETHODIMP get_AutoEject(VARIANT_BOOL*) override { return E_FAIL; }
    STDMETHODIMP set_AutoEject(VARIANT_BOOL) override { return E_FAIL; }

private:
    using Settings = BurnSettings;

    // How a field reads to a client.
    static int AsItIs(int field) { return field; }
    static int OneOrZero(int field) { return field != 0; }
    static int IfSet(int field) { return ToVariantBool(field != 0); }
    static int IfPositive(int field) { return ToVariantBool(field > 0); }
    static int IfDirect(int field) { return ToVariantBool(field == DIRECT_CD); }

    template <class T>
    HRESULT Load(int Settings::*field, T* out, int (*reading)(int))
    {
        Settings settings;
        RETURN_IF_FAILED(GetSettings(settings));
        return Return(out, T(reading(settings.*field)));
    }

    HRESULT GetSettings(Settings& settings);
    HRESULT Store(int Settings::*field, int value);

    CBurnPrj* const m_pOwner;
    CBurnMgrCallBack m_callback{*this};
};
