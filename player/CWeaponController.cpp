/*
 * Shows one model of a weapon kind and gives it the look of its material by shifting texture
 * coordinates across the block atlas. SwitchType selects the model and, for weapon items, passes
 * the material on to CWeapon2, which shifts its meshes by the difference from the current
 * material. Animation events travel the other way, from the model to the hand. Shifts add up in
 * the shared mesh, so activeMaterial has to match the offset applied last.
 */
#include "player/CWeaponController.h"

#include "blocks/CConfigBlocks.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "player/CHandItemController.h"
#include "player/CHandPicker.h"

void CWeapon::Awake()
{
    CSceneComponent::Awake();
    // Each model has its own mesh, so the shift is made once and never undone.
    if (mesh && mesh->sharedMesh() && (offsetUV.x != 0.0f || offsetUV.y != 0.0f))
    {
        std::vector<engine::Vector2> uvs = mesh->sharedMesh()->uv();
        // Offsets count tiles, so an offset of (2, 0) adds 2 / 16 = 0.125 to the horizontal
        // coordinate.
        for (engine::Vector2& uv : uvs) uv += offsetUV * C_TILE;
        mesh->sharedMesh()->SetUVs(0, std::move(uvs));
    }
}

void CWeapon::OnAnimationEvent(const engine::AnimationEvent& pEvent)
{
    if (!handPicker) return;
    if (pEvent.functionName == "Attack")
        handPicker->Attack();
    else if (pEvent.functionName == "EnableDamage")
        handPicker->EnableDamage();
}

void CWeapon2::Shift(const engine::Ref<engine::MeshFilter>& pMesh, engine::Vector2 pBy)
{
    if (!pMesh || !pMesh->sharedMesh() || (pBy.x == 0.0f && pBy.y == 0.0f)) return;
    std::vector<engine::Vector2> uvs = pMesh->sharedMesh()->uv();
    for (engine::Vector2& uv : uvs) uv += pBy * C_TILE;
    pMesh->sharedMesh()->SetUVs(0, std::move(uvs));
}

void CWeapon2::Awake()
{
    // Skips CWeapon::Awake, so offsetUV plays no part here; the per-material lists replace it.
    CSceneComponent::Awake();
    activeMaterial = 0;
    // The stone tiles are the mapped ones until a material is chosen.
    if (!offsetUVs.empty()) Shift(mesh, offsetUVs[0]);
    if (!offsetUV2.empty()) Shift(arrowMesh, offsetUV2[0]);
}

void CWeapon2::OnDestroy()
{
    // The meshes may outlive the model; they go back to the tiles they were mapped onto.
    if (static_cast<std::size_t>(activeMaterial) < offsetUVs.size())
        Shift(mesh, engine::Vector2() - offsetUVs[static_cast<std::size_t>(activeMaterial)]);
    // Checked separately because the two lists may differ in length; a part without an entry is
    // left as it is.
    if (static_cast<std::size_t>(activeMaterial) < offsetUV2.size())
        Shift(arrowMesh, engine::Vector2() - offsetUV2[static_cast<std::size_t>(activeMaterial)]);
}

void CWeapon2::Init(int pMaterial)
{
    const auto to = static_cast<std::size_t>(pMaterial);
    const auto from = static_cast<std::size_t>(activeMaterial);
    // A material must be present in both lists, otherwise limbs and arrow would end up on
    // different ones.
    if (pMaterial < 0 || to >= offsetUVs.size() || to >= offsetUV2.size()) return;
    // Going from tile (1, 0) to (3, 0) shifts by two tiles, or 0.125. Choosing the current
    // material again gives a zero shift, which returns early.
    Shift(mesh, offsetUVs[to] - offsetUVs[from]);
    Shift(arrowMesh, offsetUV2[to] - offsetUV2[from]);
    activeMaterial = pMaterial;
}

engine::Vector2 CWeapon2::ArrowOffset() const
{
    const auto at = static_cast<std::size_t>(activeMaterial);
    return at < offsetUV2.size() ? offsetUV2[at] * C_TILE : engine::Vector2();
}

void CWeapon2::OnAnimationEvent(const engine::AnimationEvent& pEvent)
{
    if (pEvent.functionName == "Shoot")
    {
        if (handPicker) handPicker->Shoot(ArrowOffset());
        return;
    }
    if (pEvent.functionName == "ResetBow")
    {
        // The hand takes precedence; the item controller gets the event only when there is no
        // hand.
        if (handPicker)
            handPicker->ResetBow();
        else if (handItemController)
            handItemController->ResetBowWeapon();
        return;
    }
    // The strike events common to all weapons are still handled by the base class.
    CWeapon::OnAnimationEvent(pEvent);
}

void CWeaponController::SwitchType(EBlockType pType)
{
    if (weapons.empty()) return;
    int index = static_cast<int>(CConfigBlocks::GetWeaponType(pType));
    // A material outside the list, or one with an empty slot, shows the first model: material 3
    // with a single model gives index 0.
    if (index < 0 || index >= static_cast<int>(weapons.size()) || !weapons[static_cast<std::size_t>(index)]) index = 0;
    if (index != actualIndex)
    {
        if (actualIndex >= 0 && weapons[static_cast<std::size_t>(actualIndex)])
            weapons[static_cast<std::size_t>(actualIndex)]->SetActive(false);
        if (weapons[static_cast<std::size_t>(index)]) weapons[static_cast<std::size_t>(index)]->SetActive(true);
        actualIndex = index;
    }
    // Runs even if the shown model did not change, and passes the material itself rather than the
    // fallback index, so one bow model can take on several materials.
    if (CConfigBlocks::GetBlockCategory(pType) == EBlockCategory::Weapon)
        if (const engine::Ref<engine::GameObject>& shown = weapons[static_cast<std::size_t>(actualIndex)])
            if (engine::Ref<CWeapon2> bow = shown->GetComponent<CWeapon2>())
                bow->Init(static_cast<int>(CConfigBlocks::GetWeaponType(pType)));
}

engine::Ref<engine::Animator> CWeaponController::GetAnimator() const
{
    if (actualIndex < 0 || actualIndex >= static_cast<int>(weapons.size())) return {};
    const engine::Ref<engine::GameObject>& shown = weapons[static_cast<std::size_t>(actualIndex)];
    return shown ? shown->GetComponent<engine::Animator>() : engine::Ref<engine::Animator>();
}
