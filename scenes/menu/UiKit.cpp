/*
 * Builds launcher widgets by creating game objects and attaching configured components to them.
 * Box and Fill make the rectangles, AddImage and AddLabel put a graphic on a rectangle's own
 * object, and MakeButton and MakeToggle combine these into a control whose caption is a child
 * object. No state is kept between calls; what a call built is reachable through the reference it
 * returns and the scene tree.
 */
#include "scenes/menu/UiKit.h"

#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "sandbox/LangText.h"

using namespace engine;

namespace uikit
{
Ref<Canvas> MakeCanvas(const std::string& pName, int pSortingOrder)
{
    Ref<GameObject> go = GameObject::Create(pName);
    go->AddComponent<RectTransform>();
    Ref<CanvasScaler> scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(kReferenceWidth, kReferenceHeight);
    // 1 scales by height alone: a 2400 x 1080 screen gives 1080 / 720 = 1.5, so the canvas is 1600
    // x 720 units and extra width becomes room at the sides.
    scaler->matchWidthOrHeight = 1.0f;
    Ref<Canvas> canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = pSortingOrder;
    return canvas;
}

Ref<RectTransform> Box(const std::string& pName, const Ref<Transform>& pParent, Vector2 pAnchor,
                       Vector2 pOffset, Vector2 pSize)
{
    Ref<GameObject> go = GameObject::Create(pName, pParent);
    Ref<RectTransform> rt = go->AddComponent<RectTransform>();
    // With both anchors on one point the size delta is the full size, whatever the parent
    // measures.
    rt->SetAnchors(pAnchor, pAnchor);
    rt->SetPivot(Vector2(0.5f, 0.5f));
    rt->SetSizeDelta(pSize);
    rt->SetAnchoredPosition(pOffset);
    return rt;
}

Ref<RectTransform> Fill(const std::string& pName, const Ref<Transform>& pParent)
{
    Ref<GameObject> go = GameObject::Create(pName, pParent);
    Ref<RectTransform> rt = go->AddComponent<RectTransform>();
    // Anchors on opposite corners make the size delta a difference from the parent, so zero keeps
    // the two equal when the parent resizes.
    rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rt->SetSizeDelta(Vector2(0, 0));
    rt->SetAnchoredPosition(Vector2(0, 0));
    return rt;
}

std::shared_ptr<Sprite> Picture(const std::string& pName)
{
    return Resources::Load<Sprite>("Launcher/" + pName);
}

Ref<Image> AddImage(const Ref<RectTransform>& pRect, const std::string& pPicture, Color pColour)
{
    Ref<Image> image = pRect->gameObject()->AddComponent<Image>();
    // An empty name loads nothing and leaves the image a plain area of pColour.
    if (!pPicture.empty()) image->sprite = Picture(pPicture);
    image->color = pColour;
    return image;
}

Ref<Text> AddLabel(const Ref<RectTransform>& pRect, const std::string& pText, int pSize, Color pColour,
                   TextAnchor pAlign, const std::string& pKey)
{
    Ref<Text> text = pRect->gameObject()->AddComponent<Text>();
    text->SetText(pText);
    text->fontSize = pSize;
    text->color = pColour;
    text->alignment = pAlign;
    // Labels stay out of pointer hit tests, so a press on a caption lands on the picture behind
    // it.
    text->raycastTarget = false;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    // The key goes to a LangText on the same object, which is why buttons and toggles pass an
    // empty pText.
    if (!pKey.empty()) pRect->gameObject()->AddComponent<LangText>()->key = pKey;
    return text;
}

Ref<Button> MakeButton(const std::string& pName, const Ref<Transform>& pParent, Vector2 pAnchor,
                       Vector2 pOffset, Vector2 pSize, const std::string& pPicture, const std::string& pKey,
                       int pTextSize)
{
    Ref<RectTransform> rt = Box(pName, pParent, pAnchor, pOffset, pSize);
    Ref<Image> background = AddImage(rt, pPicture);
    Ref<Button> button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = background;
    if (!pKey.empty())
    {
        // The label sits a little high: the picture's lower edge is its shadow.
        Ref<RectTransform> label = Box("Text", rt, Vector2(0.5f, 0.5f), Vector2(0, 2), pSize);
        AddLabel(label, "", pTextSize, Color::white(), TextAnchor::MiddleCenter, pKey);
    }
    return button;
}

Ref<Toggle> MakeToggle(const std::string& pName, const Ref<Transform>& pParent, Vector2 pAnchor,
                       Vector2 pOffset, const std::string& pKey, bool pOn)
{
    const Vector2 size(200, 60);
    Ref<RectTransform> rt = Box(pName, pParent, pAnchor, pOffset, size);
    // The off picture stays in place in both states; the on picture covers its whole area.
    Ref<Image> background = AddImage(rt, "SwitchOff");
    // Created before the label because later siblings draw on top, which keeps the caption visible
    // over either picture.
    Ref<RectTransform> checkRect = Fill("Checkmark", rt);
    Ref<Image> check = AddImage(checkRect, "SwitchOn");
    check->raycastTarget = false;
    Ref<Toggle> toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = check;
    // Sets the starting state without raising the change event.
    toggle->SetIsOnWithoutNotify(pOn);
    Ref<RectTransform> label = Box("Text", rt, Vector2(0.5f, 0.5f), Vector2(0, 0), size);
    AddLabel(label, "", 26, Color::white(), TextAnchor::MiddleCenter, pKey);
    return toggle;
}
} // namespace uikit
