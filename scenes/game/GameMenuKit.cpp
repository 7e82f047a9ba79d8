/*
 * Builds menu widgets from a few nested helpers. Area makes the bare rectangle, Box pins it to a
 * single point, and MakeButton and Screen dress such boxes with images and labels. Row and
 * CardHeight do the matching arithmetic, so a screen's height and its button positions must come
 * from the same row count.
 */
#include "scenes/game/GameMenuKit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/translation/CTextTranslation.h"
#include "gamecore/Layer.h"

using namespace engine;

namespace gamemenu
{
Ref<RectTransform> Area(const std::string& pName, const Ref<Transform>& pParent, Vector2 pAnchorMin,
                        Vector2 pAnchorMax)
{
    Ref<GameObject> object = GameObject::Create(pName, pParent);
    object->SetLayer(Layer::UI);
    Ref<RectTransform> rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(pAnchorMin, pAnchorMax);
    // Zero offsets put the edges exactly on the anchors; callers that want a margin change them
    // afterwards.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

Ref<RectTransform> Box(const std::string& pName, const Ref<Transform>& pParent, Vector2 pAnchor,
                       Vector2 pOffset, Vector2 pSize)
{
    // With both anchors on one point the parent adds no size of its own, so the size delta is the
    // full size.
    Ref<RectTransform> rect = Area(pName, pParent, pAnchor, pAnchor);
    rect->SetSizeDelta(pSize);
    rect->SetAnchoredPosition(pOffset);
    return rect;
}

Ref<Text> Label(const Ref<RectTransform>& pRect, const std::string& pText, int pSize, const std::string& pKey,
                TextAnchor pAlign)
{
    Ref<Text> text = pRect->gameObject()->AddComponent<Text>();
    text->fontSize = pSize;
    text->alignment = pAlign;
    text->color = Color::white();
    // Text must not catch the pointer, or a label would cover the button it lies on.
    text->raycastTarget = false;
    text->SetText(pText);
    // Without a key no translation component is added and the text stays as given.
    if (!pKey.empty()) pRect->gameObject()->AddComponent<TolvarEngine::CTextTranslation>()->key = pKey;
    return text;
}

Ref<Button> MakeButton(const std::string& pName, const Ref<Transform>& pParent, Vector2 pOffset,
                       Color pColour, const std::string& pText, const std::string& pKey,
                       std::function<void()> pClick)
{
    Ref<RectTransform> rect = Box(pName, pParent, {0.5f, 0.5f}, pOffset, {kButtonWidth, kButtonHeight});
    rect->gameObject()->AddComponent<Image>()->color = pColour;
    Ref<Button> button = rect->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(pClick));
    Label(Area("Label", rect, {0, 0}, {1, 1}), pText, kButtonText, pKey);
    return button;
}

Ref<RectTransform> Screen(const std::string& pName, const Ref<Transform>& pParent, Color pDim, float pHeight,
                          const std::string& pTitle, const std::string& pTitleKey)
{
    Ref<RectTransform> screen = Area(pName, pParent, {0, 0}, {1, 1});
    screen->gameObject()->AddComponent<Image>()->color = pDim;
    Ref<RectTransform> card = Box("Card", screen, {0.5f, 0.5f}, {0, 0}, {kButtonWidth + 120.0f, pHeight});
    card->gameObject()->AddComponent<Image>()->color = kCard;
    Ref<RectTransform> title = Area("Title", card, {0, 1}, {1, 1});
    // Both anchors lie on the card's top edge, so lowering the bottom edge by 90 gives a title
    // strip 90 high. Row and CardHeight count on the same 90.
    title->SetOffsetMin({0, -90});
    Label(title, pTitle, kTitleText, pTitleKey);
    return card;
}

float Row(float pHeight, int pRow)
{
    // Measured from the card's centre, as MakeButton expects. For three rows the card is 342 high,
    // so row 0 sits at 171 - 90 - 30 = 51, row 1 at -25 and row 2 at -101.
    return pHeight * 0.5f - 90.0f - kButtonHeight * 0.5f -
           static_cast<float>(pRow) * (kButtonHeight + kButtonGap);
}

float CardHeight(int pRows)
{
    // Title, rows with a gap after each, and 24 at the foot: three rows give 90 + 3 * 76 + 24 =
    // 342.
    return 90.0f + static_cast<float>(pRows) * (kButtonHeight + kButtonGap) + 24.0f;
}
} // namespace gamemenu
