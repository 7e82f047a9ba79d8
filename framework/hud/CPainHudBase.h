#pragma once
// The first-person pain display: a full-screen flash that fades after each hit and, for each damage
// source, an arrow around the screen centre that points to it, pops at each hit and fades out.
#include "framework/base/CExtendedComponent.h"

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine
{
class Image;
class RectTransform;
} // namespace engine

namespace TolvarEngine
{
class CPainHudBase : public CExtendedComponent
{
public:
    class CArrow
    {
    public:
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> img;
        /// Smoothed direction in degrees; none for a fresh arrow, which takes its target at once.
        std::optional<float> angle;
    };

    class CInflictor
    {
    public:
        /// The damage source.
        engine::Ref<engine::Transform> transform;
        CArrow arrow;
        /// Game time of the last hit from this source.
        float damageTime = 0.0f;
    };

    /// Flash opacity added per point of damage.
    float painIntensity = 0.2f;
    /// How fast the flash fades (fraction of the way per second).
    float painSpeed = 0.4f;
    /// The full-screen flash.
    engine::Ref<engine::Image> painImage;
    /// Seconds an arrow stays after the last hit from its source.
    float arrowVisibleDuration = 1.5f;
    /// Seconds of the arrows' pop after a hit.
    float arrowShakeDuration = 0.125f;
    /// Template of one arrow: a rectangle with an image among its children.
    engine::Ref<engine::GameObject> arrowPrefab;
    /// Where the arrows are placed (centred on the screen).
    engine::Ref<engine::RectTransform> arrowHolder;
    /// Arrows made in advance.
    std::int32_t initialPoolSize = 5;
    /// Game time of the last hit that had a source.
    float lastInflictorTime = 0.0f;
    std::vector<CInflictor> inflictors;
    engine::Color painColor = engine::Color(0.0f, 0.8f, 0.0f, 0.0f);
    /// What the flash fades towards.
    engine::Color flashInvisibleColor = engine::Color(0.0f, 1.0f, 0.0f, 0.0f);
    /// Colour of the arrows; the alpha is set per arrow.
    engine::Color arrowColor = engine::Color(0.0f, 0.8f, 0.0f, 0.0f);
    std::vector<CArrow> freeArrows;

    void Awake() override;
    void LateUpdate() override;

    /// The pool of arrows; each copy without an image is dropped.
    void Init();
    /// A hit of pDamage points from pSource (may be none): flash, and the source's arrow. A hit of 0 changes
    /// nothing.
    void HudDamageApply(const engine::Ref<engine::Transform>& pSource, float pDamage);
    /// Clears the flash and every arrow (at respawn).
    void HudDamageStop();
    /// A free arrow, else a new copy; none when the copy has no image.
    std::optional<CArrow> GetArrow();
    /// Takes the inflictor at pIndex off the list and frees its arrow.
    void RemoveInflictor(std::size_t pIndex);
    /// The flash part of a hit.
    void DoBloodEffect(float pDamage);

    void UpdateInflictorArrows();
    void UpdatePainFlash();

    /// Signed degrees from the view direction pForward to the direction pToSource, on the ground plane's
    /// sense of turning: 0 straight ahead, -180 straight behind.
    static float ArrowAngle(engine::Vector3 pToSource, engine::Vector3 pForward);

protected:
    CPainHudBase() = default;
    CPainHudBase(const CPainHudBase& pOther);

    /// The player's camera.
    virtual engine::Ref<engine::Transform> GetCameraTransform() = 0;

private:
    std::optional<CArrow> MakeArrow();
    void FreeArrow(CArrow& pArrow);
};
} // namespace TolvarEngine
