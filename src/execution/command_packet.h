// One call on its way to the worker thread.
#pragma once

#include "wrappers/wrapper.h"

#include <boost/function.hpp>

#include <tuple>

/// The message that carries a packet: its owner in wParam, the CCommandPacket in lParam.
constexpr UINT WM_COMMANDPACKET = WM_USER + 0x1234;
constexpr WPARAM kSenderOwnsPacket = 0;   // the sender waits
constexpr WPARAM kReceiverOwnsPacket = 1; // the sender has gone on

/// How a packet keeps its arguments.
enum PacketMode
{
    ModeAsync, // copies of its own, for a sender that does not wait
    ModeSync   // the sender's values
};

class CCommandPacket
{
public:
    explicit CCommandPacket(GSNSDKFuncID id) : m_FuncID(id) {}
    CCommandPacket(const CCommandPacket&) = delete;
    virtual ~CCommandPacket() = default;

    virtual void Execute() = 0;

    HRESULT m_hr = E_FAIL; // until the packet has run
    const GSNSDKFuncID m_FuncID;
};

/// A copy of a text that is overwritten before it is freed, since it may be a password.
class CTextCopy : public CComBSTR
{
public:
    explicit CTextCopy(const wchar_t* text) : CComBSTR(text) {}
    ~CTextCopy() { SecureZeroMemory(BSTR(*this), SysStringByteLen(*this)); }
};

/// What keeps an argument for a caller that does not wait.
template <class T>
using OwnCopy = std::conditional_t<
    std::same_as<T, BSTR>, CTextCopy,
    std::conditional_t<std::same_as<T, VARIANT>, CComVariant,
                       std::conditional_t<InterfacePointer<T>, CComPtr<std::remove_pointer_t<T>>, T>>>;

template <PacketMode Mode, class Wrapper, class... Params>
class TCommandPacket final : public CCommandPacket
{
public:
    using Function = boost::function<HRESULT(Wrapper*, Params...)>;

    TCommandPacket(const Function& function, Wrapper* wrapper, GSNSDKFuncID id, const Params&... arguments)
        : CCommandPacket(id), m_pin(PinOf(&wrapper->Object())), m_pObject(wrapper), m_Function(function),
          m_arguments(arguments...)
    {
    }

    void Execute() override
    {
        m_hr = std::apply([this](auto&... arguments) { return m_Function(m_pObject, arguments...); }, m_arguments);
    }

private:
    const Pinned<CGSNSDKComCoClass> m_pin;
    Wrapper* const m_pObject;
    const Function m_Function;
    std::tuple<std::conditional_t<Mode == ModeAsync, OwnCopy<Params>, Params>...> m_arguments;
};
