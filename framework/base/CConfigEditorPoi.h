#pragma once

#include "framework/base/CScriptableSingleton.h"

namespace TolvarEngine
{

/// Configuration of the structure editor mode (no settings yet).
class CConfigEditorPoi : public CScriptableSingleton<CConfigEditorPoi>
{
public:
    static CAssetPathAttribute AssetPathAttribute() { return CAssetPathAttribute("CConfigEditorPoi"); }
    VM_JSON_FIELDS(CConfigEditorPoi)
};

} // namespace TolvarEngine
