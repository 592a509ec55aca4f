// A client's SAFEARRAY, checked against what its VARIANT's tag says before anything walks or copies it. A tag alone
// says nothing of the array: a client may build the descriptor by hand, with any type, size, bounds and features.
#pragma once

#include <oaidl.h>

#include <optional>

/// The number of elements of a client's array of elements of `type`, or nothing when its descriptor does not hold
/// such elements: its stored type, its features, its element size, its bounds and its data must all agree. A null
/// array has none.
std::optional<size_t> ElementCountOf(const SAFEARRAY* array, VARTYPE type) noexcept;

/// Whether the system's VariantCopy can copy a client's VARIANT without walking memory that is not what the tags and
/// descriptors say: every array in it, down to a bounded depth, must be what its tag says.
bool IsCopyable(const VARIANT& variant) noexcept;
