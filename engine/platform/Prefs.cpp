/*
 * Keeps typed settings in a map in memory, backed by a JSON file in the persistent data folder.
 * The first read or change loads the file; after that, gets and sets touch only the map until Save
 * writes it out. One mutex guards the whole state, and the public calls take it themselves. A
 * damaged file is moved aside and the map starts empty, so callers get their defaults. Unload
 * forgets everything, and the next access loads again.
 */
#include "engine/platform/Prefs.h"

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace engine
{
namespace fs = std::filesystem;

namespace
{
constexpr const char* kFileName = "prefs.json";
constexpr int kFormatVersion = 1;

using Value = std::variant<int, float, std::string>;

// The mutex guards the other fields. std::less<> lets the map be searched with a string_view
// without building a string.
struct State
{
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    fs::path file;
    std::map<std::string, Value, std::less<>> values;
};

State& S()
{
    static State state;
    return state;
}

Json FloatToJson(float pValue)
{
    // JSON has no number for NaN or the infinities, so they are stored as words that FloatFromJson
    // turns back.
    if (std::isnan(pValue))
        return "NaN";
    if (std::isinf(pValue))
        return pValue > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as the same float keeps the file readable ("0.1", not 0.10000000149).
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, pValue);
    double d = pValue;
    if (ec == std::errc{})
        std::from_chars(buffer, end, d);
    return d;
}

std::optional<float> FloatFromJson(const Json& pValue)
{
    // Whole numbers are accepted too, so a hand-edited 2 reads as 2.0.
    if (pValue.is_number())
        return static_cast<float>(pValue.get<double>());
    if (pValue.is_string())
    {
        const auto& s = pValue.get_ref<const std::string&>();
        if (s == "NaN")
            return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// Reads the file's entries; a fault anywhere makes the whole file count as damaged.
bool ParseEntries(const std::string& pText, std::map<std::string, Value, std::less<>>& pOut, std::string& pWhy)
{
    std::optional<Json> root = ParseJson(pText, &pWhy);
    if (!root)
        return false;
    if (!root->is_object() || !root->contains("entries") || !(*root)["entries"].is_object())
    {
        pWhy = "no \"entries\" object";
        return false;
    }
    const Json& entries = (*root)["entries"];
    for (auto it = entries.begin(); it != entries.end(); ++it)
    {
        const std::string& key = it.key();
        const Json& entry = it.value();
        // An entry wraps its value in its type name, as in "volume": {"float": 0.5}. None or
        // several members would leave the type open.
        if (!entry.is_object() || entry.size() != 1)
        {
            pWhy = "entry \"" + key + "\" is not one typed value";
            return false;
        }
        const auto only = entry.begin();
        const std::string& type = only.key();
        const Json& value = only.value();
        // The range is checked in 64 bits before narrowing: 3000000000 is above the int limit of
        // 2147483647 and falls through to the bad-value branch.
        if (type == "int" && value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<std::int64_t>() <= std::numeric_limits<int>::max())
            pOut[key] = static_cast<int>(value.get<std::int64_t>());
        else if (type == "float" && FloatFromJson(value))
            pOut[key] = *FloatFromJson(value);
        else if (type == "string" && value.is_string())
            pOut[key] = value.get<std::string>();
        else
        {
            pWhy = "entry \"" + key + "\" has a bad value";
            return false;
        }
    }
    return true;
}

// Takes the first free name, starting with "prefs.json.damaged-1", so copies kept earlier are not
// overwritten. One move is tried, and a failure is logged, not repeated under another number.
void MoveAside(const fs::path& pFile)
{
    for (int n = 1; n < 10000; ++n)
    {
        fs::path aside = pFile;
        aside += ".damaged-" + std::to_string(n);
        if (files::Exists(aside))
            continue;
        std::string error;
        if (files::Move(pFile, aside, &error))
            log::Warning("The damaged settings file was kept as " + aside.filename().string(), "Prefs");
        else
            log::Error("Could not move the damaged settings file aside: " + error, "Prefs");
        return;
    }
    log::Error("Could not move the damaged settings file aside: too many kept copies", "Prefs");
}

// Call with the lock held.
void EnsureLoaded(State& s)
{
    if (s.loaded)
        return;
    // Set before reading, so a missing or damaged file is dealt with once and not on every access.
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    // The path is fixed at load. Choosing another data folder later has no effect here until
    // Unload.
    s.file = fs::path(Application::persistentDataPath()) / kFileName;
    if (!files::Exists(s.file))
        return;
    std::optional<std::string> text = files::ReadText(s.file);
    std::string why = "it cannot be read";
    // Parsing fills a local map, so entries read before a fault never reach the live settings.
    std::map<std::string, Value, std::less<>> values;
    if (text && ParseEntries(*text, values, why))
    {
        s.values = std::move(values);
        return;
    }
    log::Error("The settings file " + s.file.string() + " is damaged (" + why + "); defaults are used", "Prefs");
    MoveAside(s.file);
}

// Returns a copy, because a reference into the map would outlive the lock. Types are not
// converted: a key stored with SetInt gives GetFloat its default.
template <class T> T Get(std::string_view pKey, T pDefault)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(pKey);
    if (it == s.values.end())
        return pDefault;
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    return pDefault;
}

// Replaces the old value together with its type. Setting an equal value still marks the settings
// as changed.
void Set(std::string_view pKey, Value pValue)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(pKey);
    if (it == s.values.end())
        s.values.emplace(std::string(pKey), std::move(pValue));
    else
        it->second = std::move(pValue);
    s.dirty = true;
}
} // namespace

int Prefs::GetInt(std::string_view pKey, int pDefault)
{
    return Get<int>(pKey, pDefault);
}

float Prefs::GetFloat(std::string_view pKey, float pDefault)
{
    return Get<float>(pKey, pDefault);
}

std::string Prefs::GetString(std::string_view pKey, std::string_view pDefault)
{
    return Get<std::string>(pKey, std::string(pDefault));
}

void Prefs::SetInt(std::string_view pKey, int pValue)
{
    Set(pKey, pValue);
}

void Prefs::SetFloat(std::string_view pKey, float pValue)
{
    Set(pKey, pValue);
}

void Prefs::SetString(std::string_view pKey, std::string_view pValue)
{
    // The variant holds std::string, so the viewed text is copied and may go away after the call.
    Set(pKey, std::string(pValue));
}

bool Prefs::HasKey(std::string_view pKey)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // True for a key of whatever type, so a getter of another type can still return its default.
    return s.values.find(pKey) != s.values.end();
}

void Prefs::DeleteKey(std::string_view pKey)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(pKey);
    // Deleting a missing key does not count as a change.
    if (it != s.values.end())
    {
        s.values.erase(it);
        s.dirty = true;
    }
}

void Prefs::DeleteAll()
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // Clearing an empty map changes nothing, so dirty keeps its value. The file on disk keeps its
    // entries until Save.
    if (!s.values.empty())
        s.dirty = true;
    s.values.clear();
}

// Writes even when nothing has changed. The lock is held to the end, so the file matches one
// moment of the map and other threads wait for the write.
bool Prefs::Save()
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    Json entries = Json::object();
    for (const auto& [key, value] : s.values)
    {
        Json entry = Json::object();
        // The type name goes into the file because a float 2 and an int 2 could not be told apart
        // by the number alone.
        if (const int* i = std::get_if<int>(&value))
            entry["int"] = *i;
        else if (const float* f = std::get_if<float>(&value))
            entry["float"] = FloatToJson(*f);
        else
            entry["string"] = std::get<std::string>(value);
        entries[key] = std::move(entry);
    }
    Json root = Json::object();
    root["version"] = kFormatVersion;
    root["entries"] = std::move(entries);
    std::string error;
    // On failure dirty is left as it was, so unsaved changes still show as unsaved and Save can be
    // called again.
    if (!files::WriteAtomicText(s.file, DumpJsonPretty(root) + "\n", &error))
    {
        log::Error("The settings could not be saved to " + s.file.string() + ": " + error, "Prefs");
        return false;
    }
    s.dirty = false;
    return true;
}

bool Prefs::hasUnsavedChanges()
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Does not load the file: before the first load nothing can have been changed, and dirty is
    // false.
    return s.dirty;
}

fs::path Prefs::filePath()
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Once loaded, this is the file that Save writes. Before that, it is where a load would look
    // now.
    return s.loaded ? s.file : fs::path(Application::persistentDataPath()) / kFileName;
}

// Drops unsaved changes without writing them. The next access works out the path afresh, so this
// is the step that makes a newly chosen data folder count.
void Prefs::Unload()
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
    s.file.clear();
}
} // namespace engine
