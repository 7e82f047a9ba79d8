/*
 * Shows one holder's health as text and as a percentage bar. ShowSlider chooses the holder and
 * hands over to UpdateSlider, which redraws for that holder only; HideSlider marks the bar as
 * hidden.
 */
#include "player/CHealthSlider.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "world/services/CDamageHandlerBase.h"

void CHealthSlider::ShowSlider(const std::shared_ptr<CDamageHandlerBase>& pHolder)
{
    if (!pHolder) return;
    if (pHolder->Health() == health && pHolder->MaxHealth() == maxHealth) return;
    gameObject()->SetActive(true);
    // Must come before UpdateSlider, which ignores a holder other than the followed one.
    m_lastTarget = pHolder;
    UpdateSlider(pHolder);
}

void CHealthSlider::UpdateSlider(const std::shared_ptr<CDamageHandlerBase>& pHolder)
{
    if (!pHolder || pHolder != m_lastTarget.lock()) return;
    health = pHolder->Health();
    maxHealth = pHolder->MaxHealth();
    // Health 15 of 20 reads "15 / 20" and sets the bar to 75.
    if (text) text->SetText(std::to_string(health) + " / " + std::to_string(maxHealth));
    // A holder without a maximum shows an empty bar rather than a division by zero.
    if (slider)
        slider->SetValue(maxHealth > 0 ? static_cast<float>(health) * 100.0f / static_cast<float>(maxHealth) : 0.0f);
}

void CHealthSlider::HideSlider()
{
    if (health == -1 && maxHealth == -1) return;
    gameObject()->SetActive(false);
    health = -1;
    maxHealth = -1;
}
