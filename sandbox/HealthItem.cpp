/*
 * Keeps the health of one object and finds the health behind colliders that were hit. Init arms
 * the component; Hurt lowers the value, reports the hurt and, at 0, disarms it and reports the
 * death. After that hits are ignored until Init arms it again.
 */
#include "sandbox/HealthItem.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

void HealthItem::Init(int pHealth, std::function<void()> pDeath, std::function<void()> pHurt)
{
    inited = true;
    value = static_cast<float>(pHealth);
    hurtAction = std::move(pHurt);
    deathAction = std::move(pDeath);
}

void HealthItem::Hurt(float pDamage)
{
    if (!inited || !isActiveAndEnabled()) return;
    value = std::clamp(value - pDamage, 0.0f, 999.0f);
    // Copies: a callback may arm the component again or replace its callbacks.
    if (const auto hurt = hurtAction) hurt();
    // Read after the hurt callback, so a callback that raises the value above 0 prevents the
    // death.
    if (value <= 0.0f)
    {
        // Cleared first, so the death callback runs once however many hits follow.
        inited = false;
        if (const auto death = deathAction) death();
    }
}

engine::Ref<HealthItem> HealthItem::Of(const engine::Collider& pCollider)
{
    engine::Ref<engine::Transform> node = pCollider.transform();
    for (int level = 0; level < 3 && node; ++level, node = node->parent())
        if (auto health = node->gameObject()->GetComponent<HealthItem>()) return health;
    return {};
}

std::vector<engine::Ref<HealthItem>> HealthItem::Distinct(const std::vector<engine::Ref<engine::Collider>>& pColliders)
{
    std::vector<engine::Ref<HealthItem>> items;
    for (const auto& collider : pColliders)
    {
        if (!collider) continue;
        auto health = Of(*collider);
        // A unit met through three colliders is added at the first and skipped at the other two.
        if (health && std::find(items.begin(), items.end(), health) == items.end()) items.push_back(health);
    }
    return items;
}
