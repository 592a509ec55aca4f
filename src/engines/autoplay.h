// The component that switches the system's AutoPlay off and on. None is bundled: file-backed drives start no AutoPlay.
#pragma once

#include <unknwn.h>

#include <type_traits>

constexpr CLSID CLSID_AutoPlayComponent = {
    0x5c2f8e71, 0x9ab4, 0x4d03, {0xb6, 0x1e, 0x47, 0xd9, 0x0a, 0x83, 0xf5, 0x2c}};

/// The identifier under which the SDK registers, in its two forms.
constexpr GUID kAutoPlayClient = {0xe18b47d6, 0x30fc, 0x4a59, {0x92, 0x7d, 0x6b, 0xc4, 0x15, 0xae, 0x08, 0xf3}};
constexpr wchar_t kAutoPlayClientText[] = L"E18B47D6-30FC-4A59-927D-6BC415AE08F3";

/// An interface whose slots below `count` are taken by operations that the SDK never calls.
template <int count>
struct TReservedSlots : TReservedSlots<count - 1>
{
    using TReservedSlots<count - 1>::Reserved;
    virtual void __stdcall Reserved(std::integral_constant<int, count>) {}
};

template <>
struct TReservedSlots<3> : IUnknown
{
    void Reserved() = delete;
};

struct IAutoPlayControl : TReservedSlots<78>
{
    virtual HRESULT __stdcall SetClient(const wchar_t* identifier) = 0;
    /// AutoPlay is off until the cookie is revoked.
    virtual HRESULT __stdcall Register(REFGUID identifier, int reserved, int priority, DWORD* cookie) = 0;
    virtual HRESULT __stdcall Revoke(DWORD* cookie) = 0;
};

struct IAutoPlayComponent : TReservedSlots<5>
{
    virtual HRESULT __stdcall GetControl(IAutoPlayControl** control) = 0;
};
__CRT_UUID_DECL(IAutoPlayComponent, 0x84d7c039, 0x6e25, 0x41ba, 0xaf, 0x90, 0x3d, 0x58, 0xe1, 0x7b, 0xc2, 0x46)
