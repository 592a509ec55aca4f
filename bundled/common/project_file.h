// Project files: a header with the kind, the version and a checksum, then the fields in the order in which an engine
// wrote them. Failures throw a CException.
#pragma once

#include "engines/burn_settings.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

enum class ProjectFileKind : uint32_t
{
    Data = 1,
    Audio,
    AudioAndData
};

/// Notices damage and tells contents apart; it is no defence against a forger.
uint64_t Checksum(std::string_view bytes);

class CProjectWriter
{
public:
    template <std::integral T>
    void Number(T value)
    {
        m_fields.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    void Bytes(std::string_view bytes);
    void Text(std::wstring_view text);
    void Settings(const BurnSettings& settings);

    std::string_view Fields() const { return m_fields; }

    /// An earlier file stays as it was until the new one is whole.
    void Save(const std::wstring& path, ProjectFileKind kind) const;

private:
    std::string m_fields;
};

/// Fails with ERROR_BAD_FORMAT for a file of another kind or version, and with ERROR_FILE_CORRUPT for a damaged one.
/// No field reaches beyond the file; whether its value makes sense is for the caller to Require.
class CProjectReader
{
public:
    CProjectReader(const std::wstring& path, ProjectFileKind kind);

    template <std::integral T>
    T Number()
    {
        T value{};
        if constexpr (std::same_as<T, bool>)
            value = Number<uint8_t>() != 0;
        else
            Take(sizeof value).copy(reinterpret_cast<char*>(&value), sizeof value);
        return value;
    }

    /// Valid while the reader lives.
    std::string_view Bytes();
    /// Holds no terminator.
    std::wstring Text();
    /// Its texts are terminated, and its choices are in range.
    BurnSettings Settings();

    /// Requires that every field has been read.
    void End() const { Require(m_nPosition == m_fields.size()); }

    static void Require(bool sound);

private:
    std::string_view Take(size_t size);

    std::string m_fields;
    size_t m_nPosition = 0;
};
