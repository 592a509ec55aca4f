// The dispatcher: decides for each call on which thread its body runs, and whether the caller waits.
#pragma once

#include "execution/command_packet.h"
#include "execution/execute_model.h"
#include "wrappers/body.h"

/// The primary interface of a wrapper, whichever of its interfaces is given. Anything else comes back as it is.
IUnknown* PrimaryInterfaceOf(IUnknown* object) noexcept;

/// Answers whether the worker ran the packet, whose result it then holds.
bool SendAndWait(HWND jobWindow, CCommandPacket& packet) noexcept;

/// Answers whether the worker took the packet.
bool SendWithoutWaiting(HWND jobWindow, std::unique_ptr<CCommandPacket> packet) noexcept;

template <Direction D, class T>
void NormalizeToWrapper(Argument<D, T>& argument)
{
    if constexpr (InterfacePointer<T>)
        argument.value = static_cast<T>(PrimaryInterfaceOf(argument.value));
    else if constexpr (D == Direction::InOut)
        if (argument.value)
            *argument.value = static_cast<std::remove_pointer_t<T>>(PrimaryInterfaceOf(*argument.value));
}

/// Before anything else, so that a call that never reaches its body leaves no garbage for a client that frees its
/// out-values after a failure. A VARIANT that the caller left there is not read: it may be anything.
template <Direction D, class T>
void ClearOutSlot(Argument<D, T>& argument)
{
    if constexpr (D == Direction::Out || D == Direction::Ret)
    {
        if (!argument.value)
            return;
        if constexpr (InterfaceSlot<T> || std::same_as<T, BSTR*>)
            *argument.value = nullptr;
        else if constexpr (std::same_as<T, VARIANT*>)
            VariantInit(argument.value);
    }
}

template <class... Arguments>
void ClearOutSlots(Arguments&... arguments)
{
    (ClearOutSlot(arguments), ...);
}

/// IEnumVARIANT::Next: its array is as long as the number asked for, so asked for none it has no slot at all, and of
/// the slots only the first is cleared. Its count is none until the call says otherwise.
inline void ClearOutSlots(In<ULONG>& count, Out<VARIANT*>& items, Out<ULONG*>& fetched)
{
    if (count.value > 0)
        ClearOutSlot(items);
    if (fetched.value)
        *fetched.value = 0;
}

template <class Wrapper, class... Params, class... Arguments>
HRESULT Dispatch(Wrapper* wrapper, HRESULT (Wrapper::*body)(Params...), GSNSDKFuncID id, const MethodFacts& method,
                 Arguments... arguments) noexcept
{
    ClearOutSlots(arguments...);
    (NormalizeToWrapper(arguments), ...);
    bool reached = false; // whether the body ran, or will run on the worker
    const HRESULT result = Guarded([&] {
        const CExecuteModel& model = CExecuteModel::Instance();
        const ExecuteModelType mode = model.Mode();
        if (mode != EMT_Thread_Sync && mode != EMT_Thread_ASync)
        {
            reached = true;
            return (wrapper->*body)(arguments.value...);
        }

        // A caller that expects results waits in either mode.
        if constexpr (!(Arguments::kIsOutput || ...))
            if (mode == EMT_Thread_ASync)
            {
                auto packet = std::make_unique<TCommandPacket<ModeAsync, Wrapper, Params...>>(body, wrapper, id,
                                                                                              arguments.value...);
                reached = SendWithoutWaiting(model.JobWindow(), std::move(packet));
                return reached ? S_OK : E_FAIL;
            }

        TCommandPacket<ModeSync, Wrapper, Params...> packet(body, wrapper, id, arguments.value...);
        reached = SendAndWait(model.JobWindow(), packet);
        return packet.m_hr;
    });
    if (!reached)
        TraceRefusal(*wrapper, method, result, arguments...);
    return result;
}
