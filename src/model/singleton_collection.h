#pragma once

#include "wrappers/wrapped.h"

/// The only class that clients create. The first one starts the device service, on the creating thread.
class CSingletonCollection final : public TWrapped<ISingletonCollection>
{
public:
    static constexpr wchar_t kClassName[] = L"SingletonCollectionClass";

    static HRESULT CreateInstance(REFIID iid, void** ppv) noexcept;

    CSingletonCollection();

    STDMETHODIMP get_BurnDeviceUtil(IBurnDeviceUtil** service) override;
    STDMETHODIMP get_OrvaneSDK(IOrvaneSDK** root) override;
    STDMETHODIMP get_ExecuteModel(IExecuteModel** model) override;

private:
    bool IsSwapped() const override { return false; }
};
