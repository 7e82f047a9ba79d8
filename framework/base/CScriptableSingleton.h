#pragma once

#include "framework/base/CAssetPathAttribute.h"

#include "engine/platform/Resources.h"
#include "engine/scene/TypeName.h"

#include <memory>
#include <string>

namespace TolvarEngine
{

/// One configuration asset per type T (T derives from CScriptableSingleton<T>, lists its fields with
/// VM_JSON_FIELDS and names its folder with a static `AssetPathAttribute()`). Loaded on first use from
/// Resources/<folder>/<simple type name>.json; a missing asset is looked up again on every read.
template <class T> class CScriptableSingleton
{
public:
    /// True once the asset was found.
    static inline bool inited = false;
    /// The packaged files are JSON.
    static inline const std::string extension = ".json";

    /// The asset, loaded on first use; null while it does not exist.
    static std::shared_ptr<T> Instance()
    {
        if (!inited)
        {
            _instance = engine::Resources::Load<T>(resourcesFilePath() + "/" + fileName());
            inited = static_cast<bool>(_instance);
        }
        return _instance;
    }

    /// Simple name of T.
    static const std::string& fileName() { return engine::TypeName<T>(); }
    /// fileName followed by extension.
    static std::string fullFileName() { return fileName() + extension; }
    /// The folder of T's asset inside the packaged resources.
    static std::string resourcesFilePath() { return T::AssetPathAttribute().Path(); }
    /// Where the asset lies in the project's resource folder (for tools).
    static std::string fullProjectPath() { return "Resources/" + resourcesFilePath() + "/" + fullFileName(); }

protected:
    CScriptableSingleton() = default;

private:
    static inline std::shared_ptr<T> _instance;
};

} // namespace TolvarEngine
