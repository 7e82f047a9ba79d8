#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TolvarEngine
{

/// How a CSingleton<T> type is made: a singleton type returns one from a static `SingletonAttribute()`.
class CSingletonAttribute
{
public:
    /// No template (a new scene object is made), no banned scenes.
    explicit CSingletonAttribute(bool pPersistant) : persistant(pPersistant) {}

    /// pName is the resource path of the template to instantiate (empty: a new scene object is made).
    CSingletonAttribute(std::string pName, bool pPersistant,
                        std::optional<std::vector<int>> pBanedSceneIndexes,
                        std::optional<std::vector<std::string>> pBanedSceneNames)
        : name(std::move(pName)), persistant(pPersistant), banedSceneIndexes(std::move(pBanedSceneIndexes)),
          banedSceneNames(std::move(pBanedSceneNames))
    {
    }

    /// Resource path of the template; empty when the singleton is made on a new scene object.
    const std::string& Name() const { return name; }
    /// The singleton's scene object survives scene loads.
    bool Persistant() const { return persistant; }
    /// Build indexes of scenes in which the singleton must not be made.
    const std::optional<std::vector<int>>& BanedSceneIndexes() const { return banedSceneIndexes; }
    /// Names of scenes in which the singleton must not be made.
    const std::optional<std::vector<std::string>>& BanedSceneNames() const { return banedSceneNames; }

private:
    std::string name;
    bool persistant = false;
    std::optional<std::vector<int>> banedSceneIndexes;
    std::optional<std::vector<std::string>> banedSceneNames;
};

/// A singleton type that carries a CSingletonAttribute.
template <class T>
concept HasSingletonAttribute = requires
{
    {
        T::SingletonAttribute()
        } -> std::convertible_to<CSingletonAttribute>;
};

} // namespace TolvarEngine
