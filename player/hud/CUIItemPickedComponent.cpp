/*
 * Runs one notice through its life: Show fills it, resets it and activates it, Move shifts it up,
 * and Update fades it until it deactivates itself. The alpha of image is the only fade timer; the
 * icon and text copy its colour.
 */
#include "player/hud/CUIItemPickedComponent.h"

#include "blocks/CConfigBlocks.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CUIItemPickedComponent::Show(EBlockType pType, int pAmount)
{
    if (itemImage) itemImage->sprite = CConfigBlocks::GetBlockSprite(pType);
    if (itemText) itemText->SetText("+" + std::to_string(pAmount));
    // Full alpha restarts the fade, even when the notice is reused halfway through one.
    if (image) image->color = engine::Color::white();
    if (itemImage) itemImage->color = engine::Color::white();
    if (itemText) itemText->color = engine::Color::white();
    const engine::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, defaultYPosition, 0.0f});
    gameObject()->SetActive(true);
}

void CUIItemPickedComponent::Move()
{
    if (!gameObject()->activeSelf()) return;
    const engine::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y + moveYPosition, 0.0f});
}

void CUIItemPickedComponent::Update()
{
    if (!image) return;
    // At the default fadeSpeed of 0.5 a notice goes from alpha 1 to 0 in two seconds.
    const float alpha = image->color.a - fadeSpeed * engine::Time::deltaTime();
    if (alpha <= 0.0f)
    {
        gameObject()->SetActive(false);
        return;
    }
    engine::Color c = image->color;
    c.a = alpha;
    image->color = c;
    if (itemImage) itemImage->color = c;
    if (itemText) itemText->color = c;
}
