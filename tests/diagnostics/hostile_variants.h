// VARIANTs that a client can build and that no tag describes truly: the same ones for the same seed.
#pragma once

#include "platform/com_types.h"

#include <deque>
#include <random>
#include <span>
#include <vector>

/// Lies only where a callee can see them: a tag may not fit its array, a descriptor's type, features, element size,
/// bounds and dimensions may not fit the tag or one another. But every pointer leads to memory as large as the
/// descriptor's element size and bounds say, and what is read there as a VARIANT or a text by that size is a valid
/// one, since no callee can check memory itself.
///
/// What it makes lives as long as the generator. It is never freed through a tag, which may lie.
class HostileVariants
{
public:
    /// The objects are among those that the VARIANTs hold; foreign ones are added.
    HostileVariants(unsigned seed, std::span<IDispatch* const> objects);
    HostileVariants(const HostileVariants&) = delete;
    ~HostileVariants();

    /// The fixed cases come first, then random ones.
    VARIANT operator[](unsigned index);

    static constexpr unsigned kFixedCases = 20;

private:
    VARIANT Fixed(unsigned index);
    VARIANT Random(int depth);
    VARIANT Scalar(VARTYPE type);
    VARIANT ByReference(int depth);
    VARIANT Array(int depth);
    VARIANT HandBuilt(int depth);
    /// Arrays of one VARIANT, each in the next, around the innermost value.
    VARIANT Nested(unsigned levels, VARIANT variant = BorrowedVariant(7));

    /// Fills memory as elements of this size: VARIANTs and BSTRs are valid as what they are.
    void Fill(void* data, size_t count, ULONG size, int depth);

    BSTR Text();
    LONGLONG Bits();
    IDispatch* Object();
    VARTYPE AnyType();
    void* Block(size_t size);
    SAFEARRAY* Kept(SAFEARRAY* array);
    unsigned Pick(unsigned choices) { return m_random() % choices; }

    std::mt19937 m_random;
    std::vector<IDispatch*> m_objects;
    std::vector<BSTR> m_texts;
    std::vector<SAFEARRAY*> m_arrays;
    std::deque<std::vector<std::byte>> m_blocks;
    int m_budget = 0; // of nodes in the value being made, so that nesting stays small
};
