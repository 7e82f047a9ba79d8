#pragma once
// Packaged resources loaded by path: text and bytes, configuration records, templates, and whatever types
// other modules teach it (textures, sounds).
#include "engine/core/Json.h"
#include "engine/platform/ResourceLoader.h"
#include "engine/platform/TextAsset.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"

#include <filesystem>
#include <functional>
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{
class GameObject;

/// What Resources::Load<T> answers: a Ref for templates (scene objects), a shared asset otherwise.
template <class T> struct ResourceHandleOf
{
    using type = std::shared_ptr<T>;
};
template <> struct ResourceHandleOf<GameObject>
{
    using type = Ref<GameObject>;
};

/// Resource paths are relative to "Resources" in each asset root and carry no extension
/// ("Localizations/zh"); the roots are searched in order and, within one, the type's extensions in order.
/// Assets are loaded once and shared until UnloadUnusedAssets.
class Resources
{
public:
    template <class T> using Handle = typename ResourceHandleOf<T>::type;
    template <class T> using LoadFunction = std::function<std::shared_ptr<T>(const std::filesystem::path& pFile)>;

    /// The resource at pPath, or null (nothing crashes) when no file has it, the file does not load, or the
    /// path is not a plain relative path. T is a template (GameObject, from Templates), TextAsset, a type with
    /// a ResourceLoader or a registered loader, or a configuration record (VM_JSON_FIELDS) read from ".json".
    template <class T> static Handle<T> Load(std::string_view pPath);

    /// Teaches Load<T> a loader for files with the given extensions (".png"); replaces an earlier one.
    template <class T> static void RegisterLoader(std::vector<std::string> pExtensions, LoadFunction<T> pLoad);
    /// Forgets the loader registered for T.
    template <class T> static void UnregisterLoader();

    /// The first existing file for pPath with one of the extensions, searched over the asset roots; empty when
    /// none exists or the path is refused.
    static std::filesystem::path FindFile(std::string_view pPath, const std::vector<std::string>& pExtensions);
    /// A plain relative path: not empty, no "..", no leading '/', no backslash or control characters.
    static bool IsValidPath(std::string_view pPath);

    /// Forgets loaded assets that nobody else holds.
    static void UnloadUnusedAssets();
    /// Forgets every loaded asset (holders keep theirs).
    static void ClearCache();

private:
    template <class T> struct Registry
    {
        static inline std::vector<std::string> extensions;
        static inline LoadFunction<T> load;
        static inline std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
        static inline bool cacheListed = false;

        static void Clear(bool pUnusedOnly)
        {
            if (!pUnusedOnly)
                cache.clear();
            else
                std::erase_if(cache, [](const auto& pEntry) { return pEntry.second.use_count() <= 1; });
        }
    };

    static Ref<GameObject> LoadTemplate(std::string_view pPath);
    static void ReportRefusedPath(std::string_view pPath);
    static void ReportNoLoader(std::string_view pPath, std::string_view pTypeName);
    static void ReportBadRecord(const std::filesystem::path& pFile, std::string_view pError);
    static void ListCache(void (*pClear)(bool pUnusedOnly));
    static std::string ReadFileText(const std::filesystem::path& pFile, bool& pOk);
};

// ---------------------------------------------------------------------------------------------------------

template <class T> typename ResourceHandleOf<T>::type Resources::Load(std::string_view pPath)
{
    if (!IsValidPath(pPath))
    {
        ReportRefusedPath(pPath);
        return {};
    }
    if constexpr (std::is_same_v<T, GameObject>)
        return LoadTemplate(pPath);
    else
    {
        using Reg = Registry<T>;
        if (auto it = Reg::cache.find(pPath); it != Reg::cache.end())
            return it->second;

        std::shared_ptr<T> loaded;
        if (Reg::load)
        {
            if (auto file = FindFile(pPath, Reg::extensions); !file.empty())
                loaded = Reg::load(file);
        }
        else if constexpr (requires(const std::filesystem::path& f) {
                               ResourceLoader<T>::extensions();
                               { ResourceLoader<T>::Load(f) } -> std::convertible_to<std::shared_ptr<T>>;
                           })
        {
            if (auto file = FindFile(pPath, ResourceLoader<T>::extensions()); !file.empty())
                loaded = ResourceLoader<T>::Load(file);
        }
        else if constexpr (JsonRecord<T> && std::is_default_constructible_v<T>)
        {
            if (auto file = FindFile(pPath, {".json"}); !file.empty())
            {
                bool ok = false;
                const std::string text = ReadFileText(file, ok);
                std::string error;
                std::optional<Json> json = ok ? ParseJson(text, &error) : std::nullopt;
                if (!json || !json->is_object())
                    ReportBadRecord(file, ok ? (json ? "not a JSON object" : error) : "cannot be read");
                else
                {
                    auto record = std::make_shared<T>();
                    FromJson(*json, *record, file.filename().string());
                    loaded = std::move(record);
                }
            }
        }
        else
        {
            ReportNoLoader(pPath, TypeName<T>());
            return {};
        }

        if (loaded)
        {
            if (!Reg::cacheListed)
            {
                ListCache(&Reg::Clear);
                Reg::cacheListed = true;
            }
            Reg::cache.emplace(std::string(pPath), loaded);
        }
        return loaded;
    }
}

template <class T> void Resources::RegisterLoader(std::vector<std::string> pExtensions, LoadFunction<T> pLoad)
{
    static_assert(!std::is_same_v<T, GameObject>, "templates are registered with Templates::Register");
    Registry<T>::extensions = std::move(pExtensions);
    Registry<T>::load = std::move(pLoad);
    Registry<T>::cache.clear();
}

template <class T> void Resources::UnregisterLoader()
{
    Registry<T>::extensions.clear();
    Registry<T>::load = nullptr;
    Registry<T>::cache.clear();
}
} // namespace engine
