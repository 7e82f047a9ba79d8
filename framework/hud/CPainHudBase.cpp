/*
 * Shows incoming damage as a fading screen flash and as one arrow per damage source.
 * HudDamageApply raises the flash's alpha and adds or refreshes the source's entry; LateUpdate
 * then ages, turns and fades everything. Arrows move between the free list and the entries in
 * inflictors, and go back when their source disappears or their time runs out. HudDamageStop
 * clears both displays at once.
 */
#include "framework/hud/CPainHudBase.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace TolvarEngine
{
// Active entries, free arrows and the last hit time are left out: those arrows are scene objects
// of the other display, and two displays would otherwise move the same ones.
CPainHudBase::CPainHudBase(const CPainHudBase& pOther)
    : CExtendedComponent(pOther), painIntensity(pOther.painIntensity), painSpeed(pOther.painSpeed),
      painImage(pOther.painImage), arrowVisibleDuration(pOther.arrowVisibleDuration),
      arrowShakeDuration(pOther.arrowShakeDuration), arrowPrefab(pOther.arrowPrefab),
      arrowHolder(pOther.arrowHolder), initialPoolSize(pOther.initialPoolSize), painColor(pOther.painColor),
      flashInvisibleColor(pOther.flashInvisibleColor), arrowColor(pOther.arrowColor)
{
}

void CPainHudBase::Awake()
{
    Init();
}

void CPainHudBase::Init()
{
    for (std::int32_t i = 0; i < initialPoolSize; ++i)
    {
        std::optional<CArrow> arrow = MakeArrow();
        if (!arrow) break; // the template is unusable; do not make further copies of it
        // Pooled arrows stay hidden until GetArrow hands them out.
        arrow->rect->gameObject()->SetActive(false);
        freeArrows.push_back(*arrow);
    }
}

std::optional<CPainHudBase::CArrow> CPainHudBase::MakeArrow()
{
    if (!arrowPrefab) return std::nullopt;
    const engine::Ref<engine::GameObject> copy =
        engine::Object::Instantiate(arrowPrefab, engine::Ref<engine::Transform>(arrowHolder));
    CArrow arrow;
    arrow.rect = copy->GetComponent<engine::RectTransform>();
    arrow.img = copy->GetComponentInChildren<engine::Image>(true);
    if (!arrow.rect || !arrow.img)
    {
        // Kept it would be made again for every new source and never freed.
        engine::log::Error("Šipka bolesti potřebuje RectTransform a Image", "CPainHudBase");
        engine::Object::Destroy(copy);
        return std::nullopt;
    }
    return arrow;
}

std::optional<CPainHudBase::CArrow> CPainHudBase::GetArrow()
{
    if (!freeArrows.empty())
    {
        CArrow arrow = freeArrows.front();
        freeArrows.erase(freeArrows.begin());
        // With no stored angle the arrow takes its new direction at once instead of swinging round
        // from the previous source's.
        arrow.angle.reset();
        arrow.rect->gameObject()->SetActive(true);
        return arrow;
    }
    std::optional<CArrow> made = MakeArrow();
    if (made) made->rect->gameObject()->SetActive(true); // the template itself may be kept hidden
    return made;
}

void CPainHudBase::DoBloodEffect(float pDamage)
{
    if (pDamage == 0.0f) return;
    // Hits add up: at the default intensity a hit of 3 adds 0.6 to whatever alpha is left from
    // earlier ones.
    painColor.a += painIntensity * pDamage;
}

void CPainHudBase::HudDamageApply(const engine::Ref<engine::Transform>& pSource, float pDamage)
{
    // A zero hit used to blank the flash, which then froze at its last colour on screen.
    if (pDamage == 0.0f) return;
    DoBloodEffect(pDamage);
    if (!pSource) return;
    const float now = engine::Time::time();
    // One time serves all arrows, so a hit from any source makes every visible arrow pop.
    lastInflictorTime = now;
    for (CInflictor& inflictor : inflictors)
        if (inflictor.transform == pSource)
        {
            // A source that already has an arrow only gets its time renewed, which restores full
            // opacity and keeps the smoothed angle.
            inflictor.damageTime = now;
            return;
        }
    std::optional<CArrow> arrow = GetArrow();
    if (!arrow) return;
    inflictors.push_back(CInflictor{pSource, *arrow, now});
}

void CPainHudBase::FreeArrow(CArrow& pArrow)
{
    pArrow.angle.reset();
    if (!pArrow.rect || !pArrow.img) return; // destroyed with the interface; nothing to pool
    pArrow.rect->gameObject()->SetActive(false);
    freeArrows.push_back(pArrow);
}

void CPainHudBase::RemoveInflictor(std::size_t pIndex)
{
    if (pIndex >= inflictors.size()) return;
    // The arrow is freed first because the erase destroys the entry that holds it.
    FreeArrow(inflictors[pIndex].arrow);
    inflictors.erase(inflictors.begin() + static_cast<std::ptrdiff_t>(pIndex));
}

void CPainHudBase::HudDamageStop()
{
    painColor.a = 0.0f;
    for (CInflictor& inflictor : inflictors)
    {
        if (inflictor.arrow.img)
        {
            engine::Color clear = arrowColor;
            clear.a = 0.0f;
            inflictor.arrow.img->color = clear;
        }
        FreeArrow(inflictor.arrow);
    }
    inflictors.clear();
    // UpdatePainFlash returns without touching the image once alpha is below 0.01, so the cleared
    // colour must be written here.
    if (painImage) painImage->color = painColor;
}

void CPainHudBase::LateUpdate()
{
    UpdateInflictorArrows();
    UpdatePainFlash();
}

void CPainHudBase::UpdatePainFlash()
{
    if (painColor.a < 0.01f)
    {
        painColor.a = 0.0f;
        return;
    }
    // The step is a share of the remaining distance, so the fade slows as it nears its end. At
    // speed 0.4 and a 0.02 second frame, t is 0.008 and an alpha of 0.6 becomes 0.5952.
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * painSpeed);
    painColor.r += (flashInvisibleColor.r - painColor.r) * t;
    painColor.g += (flashInvisibleColor.g - painColor.g) * t;
    painColor.b += (flashInvisibleColor.b - painColor.b) * t;
    painColor.a += (flashInvisibleColor.a - painColor.a) * t;
    if (painImage) painImage->color = painColor;
}

float CPainHudBase::ArrowAngle(engine::Vector3 pToSource, engine::Vector3 pForward)
{
    float unsignedAngle = 0.0f;
    const float lengths = pToSource.magnitude() * pForward.magnitude();
    // A direction of almost no length would divide by about zero; the angle then stays 0.
    if (lengths >= 1e-15f)
    {
        // Rounding can push the quotient slightly past 1, where acos has no result, hence the
        // clamp.
        const float cosine =
            engine::Mathf::Clamp(engine::Vector3::Dot(pToSource, pForward) / lengths, -1.0f, 1.0f);
        unsignedAngle = std::acos(cosine) * 57.29578f;
    }
    // The sign comes from the x and z parts alone. Looking along +z, a source towards +x gives -90
    // and one towards -x gives 90; one exactly behind gives 0 here and so -180.
    const bool left = pToSource.x * pForward.z - pToSource.z * pForward.x >= 0.0f;
    return left ? -unsignedAngle : unsignedAngle;
}

void CPainHudBase::UpdateInflictorArrows()
{
    const float now = engine::Time::time();
    const engine::Ref<engine::Transform> camera = GetCameraTransform();
    const float turn = engine::Mathf::Clamp01(engine::Time::deltaTime() * 7.0f);
    // The scale starts at 2 on a hit and falls to 1 over the shake time: at the default 0.125
    // seconds it is 1.5 after 0.0625.
    const float pop =
        1.0f + engine::Mathf::Clamp01((arrowShakeDuration - (now - lastInflictorTime)) / arrowShakeDuration);
    for (std::size_t i = 0; i < inflictors.size();)
    {
        CInflictor& inflictor = inflictors[i];
        if (!inflictor.transform || !inflictor.transform->gameObject()->activeInHierarchy() ||
            now > inflictor.damageTime + arrowVisibleDuration || !inflictor.arrow.rect ||
            !inflictor.arrow.img)
        {
            // Removal moves the next entry to index i, so i is not advanced, and the inflictor
            // reference must not be used after this call.
            RemoveInflictor(i);
            continue;
        }
        // Falls evenly from 1 to 0: with 1.5 seconds of visibility, 0.3 seconds after the hit it
        // is 0.8.
        const float opacity = (arrowVisibleDuration - (now - inflictor.damageTime)) / arrowVisibleDuration;
        if (camera)
        {
            engine::Vector3 toSource = inflictor.transform->position() - camera->position();
            toSource = toSource.magnitude() < 0.00001f ? engine::Vector3::zero() : toSource.normalized();
            const float target = ArrowAngle(toSource, camera->forward());
            CArrow& arrow = inflictor.arrow;
            // A fresh arrow jumps to its target; an older one covers only part of the way each
            // frame, 0.14 at 0.02 seconds. Without a camera the last angle is kept.
            arrow.angle = arrow.angle ? engine::Mathf::LerpAngle(*arrow.angle, target, turn) : target;
        }
        CArrow& arrow = inflictor.arrow;
        arrow.img->transform()->SetLocalScale({pop, pop, 1.0f});
        // A constant 45 degrees is taken off the angle, so an angle of -90 is set as a z rotation
        // of -135.
        arrow.rect->SetLocalEulerAngles({0.0f, 0.0f, arrow.angle.value_or(0.0f) - 45.0f});
        engine::Color color = arrowColor;
        color.a = opacity;
        arrow.img->color = color;
        ++i;
    }
}
} // namespace TolvarEngine
