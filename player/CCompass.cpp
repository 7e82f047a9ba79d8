/*
 * Turns the player's yaw into a texture offset for the strip, and the bearings of a bed and a flag
 * into marker positions along it. Awake gathers the references and the strip's half width, which
 * the marker methods divide the 180 degrees over. Update then recomputes the strip and both
 * markers each frame. A marker is switched off while the world has no position of its kind.
 */
#include "player/CCompass.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/CAssert.h"
#include "gamecore/IGameController.h"
#include "world/CWorld.h"

void CCompass::Awake()
{
    CSceneComponent::Awake();
    TolvarEngine::CAssert::IsAssigned(bedIcon);
    TolvarEngine::CAssert::IsAssigned(flagIcon);
    if (bedIcon) bedIconRect = bedIcon->GetComponent<engine::RectTransform>();
    if (flagIcon) flagIconRect = flagIcon->GetComponent<engine::RectTransform>();
    image = GetComponent<engine::Image>();
    // Repeat is needed because the offset runs past 1: yaw 300 gives (300 + 180 + 14) / 360, about
    // 1.37, which has to show the same part of the picture as 0.37.
    if (image && image->material)
        if (const auto& texture = image->material->mainTexture()) texture->wrapMode = engine::TextureWrapMode::Repeat;
    // Both markers start hidden, whatever the scene showed.
    bedIconVisible = true;
    // The flags are set to true because the toggles invert them: true becomes false, and
    // SetActive(false) hides the icon.
    flagIconVisible = true;
    ToggleBedIconVisibility();
    ToggleFlagIconVisibility();
    if (const IGameController* game = IGameController::Current())
    {
        if (!playerTransform) playerTransform = game->playerTransform();
        if (!world) world = game->world();
    }
    if (engine::Ref<engine::RectTransform> rect = GetComponent<engine::RectTransform>())
        maxIconXPosition = rect->rect().width / 2.0f;
}

void CCompass::Update()
{
    ComputeCompassValues();
    ComputeBedIconValues();
    ComputeFlagIconValues();
}

void CCompass::ToggleBedIconVisibility()
{
    bedIconVisible = !bedIconVisible;
    if (bedIcon) bedIcon->SetActive(bedIconVisible);
}

void CCompass::ToggleFlagIconVisibility()
{
    flagIconVisible = !flagIconVisible;
    if (flagIcon) flagIcon->SetActive(flagIconVisible);
}

void CCompass::ComputeCompassValues()
{
    if (!playerTransform) return;
    // Euler angles come in 0..360 already.
    playerRot = playerTransform->eulerAngles();
    SetCompassOffset(playerRot.y);
}

// A full turn changes the offset by exactly 1, one picture width, so the strip has no jump between
// yaw 360 and 0. Yaw 0 gives 194 / 360, about 0.54.
void CCompass::SetCompassOffset(float pYaw)
{
    if (image && image->material) image->material->SetTextureOffset("_MainTex", {(pYaw + 180.0f + TextureOffset) / 360.0f, 0.0f});
}

float CCompass::SignedAngle(const engine::Vector3& pForward, const engine::Vector3& pDirection)
{
    // Without a length there is no direction, for example when the player stands exactly on the
    // target; the angle then stays 0 and the marker sits in the middle.
    const float lengths = pForward.magnitude() * pDirection.magnitude();
    float angle = 0.0f;
    if (lengths >= 1e-15f)
    {
        // Rounding can push the cosine slightly past 1 or -1, where acos gives NaN, hence the
        // clamp.
        const float cosine = engine::Vector3::Dot(pForward, pDirection) / lengths;
        angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * 57.29577951f;
    }
    // The arccosine only gives 0 to 180, so the side comes from the cross product over the ground.
    // Forward (0, 0, 1) and direction (1, 0, 0) give 1 and so +90; direction (-1, 0, 0) gives -1
    // and so -90.
    return pForward.z * pDirection.x - pForward.x * pDirection.z < 0.0f ? -angle : angle;
}

void CCompass::ComputeBedIconValues()
{
    if (!world || !playerTransform) return;
    if (world->bedPositions.empty())
    {
        // The toggle inverts the state, so it may run only when the state is wrong; called without
        // the test it would flip the icon every frame.
        if (bedIconVisible) ToggleBedIconVisibility();
        return;
    }
    if (!bedIconVisible) ToggleBedIconVisibility();
    playerPos = playerTransform->position();
    bedPos = world->GetLastBedPosition(playerPos);
    // The height is dropped, so a bed far above or below the player still gets its bearing over
    // the ground.
    bedDirection = {bedPos.x - playerPos.x, 0.0f, bedPos.z - playerPos.z};
    SetBedIconPosition(SignedAngle(playerTransform->forward(), bedDirection));
}

void CCompass::ComputeFlagIconValues()
{
    if (!world || !playerTransform) return;
    if (world->flagPositions.empty())
    {
        if (flagIconVisible) ToggleFlagIconVisibility();
        return;
    }
    if (!flagIconVisible) ToggleFlagIconVisibility();
    playerPos = playerTransform->position();
    flagPos = world->GetLastFlagPosition(playerPos);
    flagDirection = {flagPos.x - playerPos.x, 0.0f, flagPos.z - playerPos.z};
    SetFlagIconPosition(SignedAngle(playerTransform->forward(), flagDirection));
}

void CCompass::SetBedIconPosition(float pAngle)
{
    if (!bedIconRect) return;
    // With a half width of 200, an angle of 90 puts the marker at 100 and -180 at -200. The height
    // set by the scene is kept.
    bedIconRect->SetAnchoredPosition({pAngle / 180.0f * maxIconXPosition, bedIconRect->anchoredPosition().y});
    bedIconVisible = true;
}

void CCompass::SetFlagIconPosition(float pAngle)
{
    if (!flagIconRect) return;
    flagIconRect->SetAnchoredPosition({pAngle / 180.0f * maxIconXPosition, flagIconRect->anchoredPosition().y});
    flagIconVisible = true;
}
