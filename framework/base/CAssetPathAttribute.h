#pragma once

#include <string>
#include <utility>

namespace TolvarEngine
{

/// Folder of a configuration asset inside the packaged resources: an asset type returns one from a static
/// `AssetPathAttribute()`.
class CAssetPathAttribute
{
public:
    explicit CAssetPathAttribute(std::string pPath) : path(std::move(pPath)) {}

    const std::string& Path() const { return path; }

private:
    std::string path;
};

template <class T>
concept HasAssetPathAttribute = requires
{
    {
        T::AssetPathAttribute()
        } -> std::convertible_to<CAssetPathAttribute>;
};

} // namespace TolvarEngine
