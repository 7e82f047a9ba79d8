#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "world/CConfigGame.h"

/// A save file that cannot be read, parsed or written; the message says which and why.
class CStorageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Base of every saved record. The two flags describe the file form and are never stored.
class JsonSerializableBase
{
public:
    /// Largest record file the readers accept; real records are a few hundred kilobytes at most.
    static constexpr std::uintmax_t MAX_RECORD_BYTES = 32u * 1024u * 1024u;

    bool binnary = false;
    CompressionMethod compressionMethod = CompressionMethod::None;

    virtual ~JsonSerializableBase() = default;

    /// Writes the record to the file (created or replaced whole); throws CStorageError on failure.
    virtual void Save(const std::string& pFilePath) const = 0;

    /// Compact JSON text of a record with a field list, UTF-8 without byte-order mark.
    template <class T> static std::string ToJsonText(const T& pRecord) { return engine::ToJsonText(pRecord); }

    /// Writes the compact JSON text; the file is either its old or its new self after a kill.
    template <class T> static void SaveToJson(const T& pRecord, const std::string& pFilePath)
    {
        WriteFile(pFilePath, ToJsonText(pRecord));
    }

    /// A new record from the file: null for an empty file; throws CStorageError (logged) when the
    /// file cannot be read or is not a JSON object.
    template <class T> static std::unique_ptr<T> LoadFromJson(const std::string& pFilePath)
    {
        return ParseJsonRecord<T>(ReadFile(pFilePath), pFilePath);
    }

    /// The same from bytes; pWhat names the source in messages.
    template <class T> static std::unique_ptr<T> ParseJsonRecord(const std::string& pText, const std::string& pWhat)
    {
        if (pText.empty()) return nullptr;
        std::string error;
        std::optional<engine::Json> parsed = engine::ParseJson(pText, &error);
        if (!parsed || !parsed->is_object()) Fail(pWhat + ": " + (parsed ? "not a JSON object" : error));
        auto record = std::make_unique<T>();
        engine::FromJson(*parsed, *record);
        return record;
    }

    /// The whole file as text; throws CStorageError (logged) when missing, unreadable or too long.
    static std::string ReadFile(const std::string& pFilePath);
    /// Writes through a hidden temporary that is renamed over the file; throws CStorageError.
    static void WriteFile(const std::string& pFilePath, std::span<const std::uint8_t> pBytes, bool pSync = true);
    static void WriteFile(const std::string& pFilePath, const std::string& pText, bool pSync = true);

    /// Logs the message as an error in the engine's log and throws it as CStorageError.
    [[noreturn]] static void Fail(const std::string& pMessage);
};
