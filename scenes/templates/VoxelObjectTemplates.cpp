/*
 * Builds the breakable voxel objects out of components and registers one builder per template name
 * with the engine. Register walks kModels and gives the building builder a model path for each
 * row, while the fragment, the loose part and the dust each have a builder of their own. The
 * templates are linked by name only: carve settings point to kFragment, a building's isolation
 * settings to kLoosePart, and the end of a building or loose part to kDust. The material and the
 * carve settings are single objects shared by all that use them, whereas mesh and isolation
 * settings are made anew in each build.
 */
#include "scenes/templates/VoxelObjectTemplates.h"

#include "sandbox/DestroyVoxelObj.h"
#include "sandbox/DynamicObstacle.h"
#include "voxel_objects/VoxDataProvider.h"
#include "voxel_objects/modification/Mod_DestroyParticleEffect.h"
#include "voxel_objects/modification/Mod_DestructionForce.h"
#include "voxel_objects/modification/Mod_SmallFragment.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <memory>

using namespace Shardwork;

namespace
{
// The models of tools/voxels, by folder below StreamingAssets/Voxels.
struct SModel
{
    const char* folder;
    const char* name;
};
constexpr SModel kModels[] = {
    {"Buildings", "House"},     {"Buildings", "Tower"}, {"Buildings", "Apartment"},
    {"Buildings", "Warehouse"}, {"Buildings", "Barn"},  {"City", "OfficeTower"},
    {"City", "CornerShop"},     {"City", "Hotel"},      {"City", "Bank"},
};

// The folder picks the group in the name: {"City", "Hotel"} gives "Voxels/City/Hotel", and
// {"Buildings", "House"} gives "Voxels/Building/House", in the singular, unlike the model path
// made in Register.
std::string TemplateOf(const SModel& pModel)
{
    return std::string("Voxels/") + (std::string(pModel.folder) == "City" ? "City/" : "Building/") +
           pModel.name;
}

// One material for every voxel mesh: the palette colours travel in the vertex colours.
const std::shared_ptr<engine::Material>& VoxelMaterial()
{
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid and all renderers hold the same material.
    static const auto material = []
    {
        auto m = std::make_shared<engine::Material>("Voxel/Lit");
        m->name = "VoxelMaterial";
        return m;
    }();
    return material;
}

// A new object per call, so changing the settings of one voxel object leaves the others alone.
std::shared_ptr<MeshSettingsObj> MeshSettings(EmptyAction pEmpty)
{
    auto settings = std::make_shared<MeshSettingsObj>();
    settings->emptyAction = pEmpty;
    return settings;
}

// Fragments of two to four voxels' radius: chunks of masonry a metre or two across.
std::shared_ptr<DynSettings> CarveSettings()
{
    // Buildings and loose parts hold this same object; a change made through one of them at run
    // time reaches all the others.
    static const auto settings = []
    {
        auto s = std::make_shared<DynSettings>();
        s->destructionMode = DestructionMode::SphereBasedFragments;
        s->fragmentTemplate = VoxelObjectTemplates::kFragment;
        s->defaultSphereSettings.minSphereRadius = 2;
        s->defaultSphereSettings.maxSphereRadius = 4;
        s->defaultSphereSettings.fragmentCover = 0.5f;
        return s;
    }();
    return settings;
}

/// The "Voxel Mesh" child: holder, renderer and a mesh collider (convex for the moving pieces).
void AddMeshChild(const engine::Ref<VoxelObjBase>& pObj, bool pConvex)
{
    // Sets targetFilter and targetCollider on the voxel object, so a builder must call this before
    // it reads either of them.
    const auto child = engine::GameObject::Create("Voxel Mesh", pObj->transform());
    pObj->targetFilter = child->AddComponent<engine::MeshFilter>();
    child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(VoxelMaterial());
    auto collider = child->AddComponent<engine::MeshCollider>();
    // A convex shape closes over hollows, so the standing building passes false to keep its holes
    // and recesses open to collision.
    collider->SetConvex(pConvex);
    pObj->targetCollider = collider;
}

void BuildBuilding(const engine::Ref<engine::GameObject>& pRoot, const std::string& pModelPath)
{
    auto obj = pRoot->AddComponent<DynamicVoxelObj>();
    obj->objectScale = obj->dynamicScale = VoxelObjectTemplates::kVoxelSize;
    // Stands on the middle of its base.
    obj->pivotPlacement = {0.5f, 0.0f, 0.5f};
    AddMeshChild(obj, false);
    obj->meshSettings = MeshSettings(EmptyAction::Destroy);
    obj->dynamicSettings = CarveSettings();
    obj->destroyScore = true;
    auto iso = std::make_shared<IsoSettings>();
    // A part that loses its link to the base is handed to the loose part template, which has a
    // body and so can fall.
    iso->isolationMode = IsolationMode::Fragment;
    iso->isolationFragmentTemplate = VoxelObjectTemplates::kLoosePart;
    // Crumbs of a few voxels vanish with the hit instead of becoming objects of their own.
    iso->minVoxelCount = 4;
    obj->isoSettings = iso;
    obj->isolationOrigin = IsolationOrigin::YNeg;

    // Units walk around what stands of the building.
    const auto mesh = obj->targetFilter->gameObject();
    // The obstacle sits on the mesh child rather than the root, next to the filter and the
    // collider that AddMeshChild put there.
    mesh->AddComponent<engine::NavMeshObstacle>();
    obj->dynamicObstacle = mesh->AddComponent<DynamicObstacle>();

    auto push = pRoot->AddComponent<Mod_DestructionForce>();
    push->destructionForce = 6.0f;
    auto dust = pRoot->AddComponent<Mod_DestroyParticleEffect>();
    dust->particleEffect = VoxelObjectTemplates::kDust;
    dust->setParticleColor = true;

    // The path is the one thing that differs between the building templates; everything above is
    // the same for all models.
    auto provider = pRoot->AddComponent<VoxFileDataProvider>();
    provider->modelPath = pModelPath;
}

// The last stage of breaking up: a plain VoxelObjBase with neither carve nor isolation settings,
// unlike the building and the loose part.
void BuildFragment(const engine::Ref<engine::GameObject>& pRoot)
{
    auto obj = pRoot->AddComponent<VoxelObjBase>();
    obj->objectScale = obj->dynamicScale = VoxelObjectTemplates::kVoxelSize;
    AddMeshChild(obj, true);
    obj->meshSettings = MeshSettings(EmptyAction::Destroy);
    auto body = pRoot->AddComponent<engine::Rigidbody>();
    body->SetMass(2.0f);
    body->SetAngularDrag(0.5f);
    pRoot->AddComponent<DestroyVoxelObj>()->voxelObj = obj;
}

// Stands between building and fragment: it has a body like a fragment, but keeps the carve
// settings, so a hit on it knocks out fragments in turn.
void BuildLoosePart(const engine::Ref<engine::GameObject>& pRoot)
{
    auto obj = pRoot->AddComponent<DynamicVoxelObj>();
    obj->objectScale = obj->dynamicScale = VoxelObjectTemplates::kVoxelSize;
    AddMeshChild(obj, true);
    obj->meshSettings = MeshSettings(EmptyAction::Destroy);
    obj->dynamicSettings = CarveSettings();
    obj->destroyScore = true;
    // A falling part does not break up again by itself; hits still carve it.
    auto iso = std::make_shared<IsoSettings>();
    iso->isolationMode = IsolationMode::None;
    obj->isoSettings = iso;
    // Its place and pivot are those of the part where it was in the building.
    obj->setPivot = false;
    obj->activeCount = true;
    auto body = pRoot->AddComponent<engine::Rigidbody>();
    body->SetMass(20.0f);
    body->SetAngularDrag(0.3f);
    auto small = pRoot->AddComponent<Mod_SmallFragment>();
    // With voxels of half a metre, ten of them make 10 x 0.125 = 1.25 cubic metres.
    small->thresholdVoxelCount = 10;
    small->destructionPercentage = 0.5f;
    small->destructionForce = 8.0f;
    auto dust = pRoot->AddComponent<Mod_DestroyParticleEffect>();
    dust->particleEffect = VoxelObjectTemplates::kDust;
    dust->setParticleColor = true;
    dust->destroyTime = 2.0f;
}

void BuildDust(const engine::Ref<engine::GameObject>& pRoot)
{
    auto particles = pRoot->AddComponent<engine::ParticleSystem>();
    particles->main.duration = 1.0f;
    particles->main.loop = false;
    // The last grains start with the burst at 0.15 s and live 1.6 s at most, so the cloud is gone
    // after 1.75 s.
    particles->main.startLifetime = engine::MinMaxValue(0.8f, 1.6f);
    particles->main.startSpeed = engine::MinMaxValue(1.5f, 4.0f);
    particles->main.startSize = engine::MinMaxValue(0.25f, 0.6f);
    particles->main.gravityModifier = 0.4f;
    particles->main.maxParticles = 120;
    // Grains already in the air stay on their own course even if the emitting object moves.
    particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    particles->emission.rateOverTime = 0.0f;
    // With a rate of zero the bursts are the only source. The second comes before the first grains
    // can die at 0.8 s, so all 90 are alive together, below the limit of 120.
    particles->emission.bursts = {{0.0f, 60}, {0.15f, 30}};
    particles->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    particles->shape.radius = 2.0f;
}
} // namespace

// Reads the table and not the registry, so it also works before Register, and the names agree
// because both use TemplateOf. The order is that of kModels.
std::vector<std::string> VoxelObjectTemplates::BuildingTemplates()
{
    std::vector<std::string> names;
    for (const SModel& model : kModels)
        names.push_back(TemplateOf(model));
    return names;
}

void VoxelObjectTemplates::Register()
{
    for (const SModel& model : kModels)
    {
        const std::string path = std::string("Voxels/") + model.folder + "/" + model.name;
        // The path is captured by value because the builder is kept after this loop's local string
        // is gone.
        engine::Templates::Register(TemplateOf(model), [path](const engine::Ref<engine::GameObject>& pRoot)
                                    { BuildBuilding(pRoot, path); });
    }
    engine::Templates::Register(kFragment, BuildFragment);
    engine::Templates::Register(kLoosePart, BuildLoosePart);
    engine::Templates::Register(kDust, BuildDust);
}
