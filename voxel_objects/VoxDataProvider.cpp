/*
 * Gets a voxel grid from a generated cube, a model file or a named resource and hands it to the
 * voxel object on the same scene object. Each derived Load first runs the base Load, which looks
 * up the target, then checks its settings, builds the grid and passes it to Assign. Ownership of
 * the grid moves along with the pointer.
 */
#include "voxel_objects/VoxDataProvider.h"

#include "voxel_objects/VoxelManager.h"
#include "voxel_objects/VoxelParser.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Shardwork
{
namespace
{
// An empty text counts as blank too. The unsigned char parameter matters, as isspace is undefined
// for negative values.
bool IsBlank(const std::string& pText)
{
    return std::all_of(pText.begin(), pText.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

void VoxDataProvider::Start()
{
    FindTarget();
    Load(false);
}

void VoxDataProvider::FindTarget()
{
    targetObj = gameObject()->GetComponent<IVoxelDataTarget>();
}

void VoxDataProvider::Load(bool pEditorMode)
{
    FindTarget();
    // In editor mode the old grid is dropped before the settings are checked, so a blank path
    // leaves the object empty.
    if (pEditorMode && targetObj) targetObj->Clear();
}

void VoxDataProvider::Clear()
{
    FindTarget();
    if (targetObj) targetObj->Clear();
}

void VoxDataProvider::ResetVoxelObject()
{
    Clear();
    Load(false);
}

void VoxDataProvider::Assign(std::unique_ptr<VoxelData> pData, bool pEditorMode)
{
    if (targetObj)
        targetObj->AssignVoxelData(std::move(pData), pEditorMode);
    else
        engine::log::Warning("No voxel object to load the grid into", name());
}

void VoxCubeDataProvider::Load(bool pEditorMode)
{
    VoxDataProvider::Load(pEditorMode);
    // A negative size becomes 0 and still assigns a grid, one without cells; a size of 3 gives 27
    // cells.
    const int edge = std::max(0, cubeSize);
    const std::vector<Voxel> cells(static_cast<std::size_t>(edge) * edge * edge, Voxel(0, 1));
    const engine::Color palette[] = {cubeColor};
    Assign(std::make_unique<VoxelData>(cells, palette, engine::Vector3Int(edge, edge, edge)), pEditorMode);
}

void VoxFileDataProvider::Load(bool pEditorMode)
{
    VoxDataProvider::Load(pEditorMode);
    if (IsBlank(modelPath))
    {
        engine::log::Warning("Model path is empty!", name());
        return;
    }
    if (modelIndex < 0)
    {
        engine::log::Warning("Model index can not be smaller than zero!", name());
        return;
    }
    // Editor loads bypass the cache and always parse the file.
    if (!pEditorMode && useModelCaching)
    {
        const engine::Ref<VoxelManager> manager = VoxelManager::Instance();
        if (!manager) return;
        Assign(manager->LoadAndCacheVoxFile(modelPath, modelIndex), false);
        return;
    }
    // A failed parse assigns nothing here, while the cached path passes on whatever the manager
    // returns, null included.
    if (std::unique_ptr<VoxelData> grid = VoxelParser(modelPath, modelIndex, pEditorMode).ParseToVoxelData())
        Assign(std::move(grid), pEditorMode);
}

void VoxelObject::Load(bool pEditorMode)
{
    VoxDataProvider::Load(pEditorMode);
    if (IsBlank(modelName))
    {
        engine::log::Warning("Model name is empty!", name());
        return;
    }
    if (modelIndex < 0)
    {
        engine::log::Warning("Model index can not be smaller than zero!", name());
        return;
    }
    Assign(VoxelParser(false, modelName, modelIndex).ResourceToVoxelData(), pEditorMode);
}
} // namespace Shardwork
