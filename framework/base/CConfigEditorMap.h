#pragma once

#include "framework/base/CScriptableSingleton.h"

namespace TolvarEngine
{

/// Configuration of the map editor mode (no settings yet).
class CConfigEditorMap : public CScriptableSingleton<CConfigEditorMap>
{
public:
    static CAssetPathAttribute AssetPathAttribute() { return CAssetPathAttribute("CConfigEditorMap"); }
    VM_JSON_FIELDS(CConfigEditorMap)
};

} // namespace TolvarEngine
