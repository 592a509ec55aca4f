// The dispatcher: decides for each call on which thread its body runs, and whether the caller waits.
#pragma once

#include "execution/command_packet.h"
#include "execution/execute_model.h"

/// The primary interface of a wrapper, whichever of its interfaces is given. Anything else comes back as it is.
IUnknown* PrimaryInterfaceOf(IUnknown* object) noexcept;

/// Answers the result of the run.
HRESULT SendAndWait(HWND jobWindow, CCommandPacket& packet) noexcept;

/// Answers whether the worker took the packet.
HRESULT SendWithoutWaiting(HWND jobWindow, std::unique_ptr<CCommandPacket> packet) noexcept;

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
/// out-values after a failure. A VARIANT that the caller left there is not read: it may be anything. Of an array of
/// them, as IEnumVARIANT::Next takes, the first is cleared.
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

template <class Wrapper, class... Params, class... Arguments>
HRESULT Dispatch(Wrapper* wrapper, HRESULT (Wrapper::*body)(Params...), GSNSDKFuncID id,
                 Arguments... arguments) noexcept
{
    (ClearOutSlot(arguments), ...);
    (NormalizeToWrapper(arguments), ...);
    return Guarded([&] {
        const CExecuteModel& model = CExecuteModel::Instance();
        const ExecuteModelType mode = model.Mode();
        if (mode != EMT_Thread_Sync && mode != EMT_Thread_ASync)
            return (wrapper->*body)(arguments.value...);

        // A caller that expects results waits in either mode.
        if constexpr (!(Arguments::kIsOutput || ...))
            if (mode == EMT_Thread_ASync)
                return SendWithoutWaiting(model.JobWindow(),
                                          std::make_unique<TCommandPacket<ModeAsync, Wrapper, Params...>>(
                                              body, wrapper, id, arguments.value...));

        TCommandPacket<ModeSync, Wrapper, Params...> packet(body, wrapper, id, arguments.value...);
        return SendAndWait(model.JobWindow(), packet);
    });
}
