// What the dumps and the recorder share: the description of an argument, and their own way to fail.
#pragma once

#include "platform/safe_array.h"
#include "platform/text.h"

#include <oleauto.h>

#include <concepts>
#include <optional>
#include <span>

enum class Direction
{
    In,
    Out,
    Ret,
    InOut
};

/// One argument of a call, with what the IDL says of its parameter.
template <Direction D, class T>
struct Argument
{
    using Type = T;
    static constexpr bool kIsInput = D == Direction::In || D == Direction::InOut;
    static constexpr bool kIsOutput = D != Direction::In;

    T value;
    const wchar_t* typeName = nullptr;
    const wchar_t* name = nullptr;
    bool masked = false;
};

template <class T>
using In = Argument<Direction::In, T>;
template <class T>
using Out = Argument<Direction::Out, T>;
template <class T>
using Ret = Argument<Direction::Ret, T>;
template <class T>
using InOut = Argument<Direction::InOut, T>;

template <class T>
concept InterfacePointer = std::is_pointer_v<T> && std::convertible_to<T, IUnknown*>;

/// The variable through which an interface is handed out.
template <class T>
concept InterfaceSlot = std::is_pointer_v<T> && InterfacePointer<std::remove_pointer_t<T>>;

/// Stands for a masked text, whatever its length.
constexpr wchar_t kMask[] = L"********";

/// The elements of a client's array, which is only read, or nothing when its descriptor does not hold them.
template <class Element>
std::optional<std::span<const Element>> ElementsOf(const SAFEARRAY* array) noexcept
{
    static_assert(std::same_as<Element, VARIANT> || std::same_as<Element, BSTR>);
    const std::optional<size_t> count = ElementCountOf(array, std::same_as<Element, VARIANT> ? VT_VARIANT : VT_BSTR);
    if (!count)
        return std::nullopt;
    return std::span(*count > 0 ? static_cast<const Element*>(array->pvData) : nullptr, *count);
}

/// Thrown for a value that cannot be written; its text is written instead.
struct DiagnosticFailure
{
    /// Readers of traces know the cases by these numbers.
    enum Place
    {
        kDumpedArray = 403,
        kDumpedVariant = 422,
        kUnnamedCastSource = 665,
        kUnnamedArgument = 689,
        kUnnamedVariantObject = 840,
        kRecordedArray = 879,
        kRecordedVariant = 902
    };

    static DiagnosticFailure Unexpected(Place place) { return Make(place, L"Unexpected excption!"); }
    static DiagnosticFailure Unsupported(Place place) { return Make(place, L"Not support yet!"); }

    static DiagnosticFailure Make(Place place, const wchar_t* reason)
    {
        return {Format(L"\nsrc\\diagnostics\\GSNSDKHelper.h(%d): Exception - %s\n", place, reason)};
    }

    std::wstring text;
};

/// Runs diagnostic work, which must never change the outcome of a call, and reports its failure.
template <class Work>
void Diagnose(Work&& work, void (*report)(std::wstring_view) noexcept) noexcept
{
    try
    {
        work();
    }
    catch (const DiagnosticFailure& failure)
    {
        report(failure.text);
    }
    catch (...)
    {
        report(L"An unknown exception!!\n");
    }
}
