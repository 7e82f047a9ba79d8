/*
 * Runs the texture-pack carousel: three pictures in one container that slides sideways and then
 * snaps back. An arrow first moves the manager's current pack, then Slide animates the container
 * by one picture width, and on completion ReloadTexturePack puts the container back and assigns
 * the new pictures. nowAnimated blocks the arrows from the press until that reload, so one slide
 * cannot start inside another. Awake has to record the resting position and width before the first
 * reload uses them.
 */
#include "game_flow/CUITexturePack.h"

#include "blocks/CTexturePackManager.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_flow/CHelperMenuController.h"
#include "game_flow/CMainMenuController.h"
#include "game_flow/CVennmoor.h"
#include "world/CConfigDebug.h"

using ETexturePack = CTexturePackManager::ETexturePack;

const char* CUITexturePack::PackLabel(int pPack)
{
    switch (static_cast<ETexturePack>(pPack))
    {
    case ETexturePack::Normal:
        return "玛 雅";
    case ETexturePack::Realistic:
        return "现 代";
    case ETexturePack::Savanna:
        return "金字塔";
    default:
        return "";
    }
}

void CUITexturePack::Awake()
{
    const int packs = texturePackManager ? texturePackManager->GetTextureCount() : 0;
    // With no packs the carousel hides itself, and m_stopped makes later reloads return at once.
    if (packs == 0)
    {
        gameObject()->SetActive(false);
        m_stopped = true;
        return;
    }
    // A single pack leaves nothing to slide to, so the arrows go, but its picture and label are
    // still loaded below.
    if (packs == 1)
    {
        if (arrowRight) arrowRight->SetActive(false);
        if (arrowLeft) arrowLeft->SetActive(false);
    }
    // Recorded before any slide has moved the container; each reload returns it here.
    if (containerIlustration) defaultImageIlustration = containerIlustration->localPosition();
    if (imageIlustration)
        if (const auto rect = imageIlustration->transform().As<engine::RectTransform>())
            defaultImageWidth = rect->rect().width;
    ReloadTexturePack();
}

void CUITexturePack::ReloadTexturePack()
{
    // A pack forced by the developer switches keeps the carousel as it is.
    if (CConfigDebug::Get().texturePack != ETexturePack::None || m_stopped || !texturePackManager) return;
    // The argument is an offset from the current pack: 0 is the chosen one, 1 and -1 its
    // neighbours.
    const CTexturePack* pack = texturePackManager->GetActualTexturePack(0);
    if (!pack) return;
    if (menuMaterial)
        menuMaterial->mainTexture(engine::Resources::Load<engine::Texture2D>(
            std::string("TexturePacks/") + ToString(pack->namePack) + "/AtlasBlocks"));
    // The jump back goes unseen because the pictures change with it: the pack that slid into the
    // middle as a neighbour becomes the middle picture.
    if (containerIlustration) containerIlustration->SetLocalPosition(defaultImageIlustration);
    if (imageIlustration) imageIlustration->sprite = pack->ilustration;
    // Also runs from Awake, so the root has a selected pack even if no arrow is ever pressed.
    CVennmoor::Instance()->selectedTexturePack = pack->namePack;
    if (const CTexturePack* next = texturePackManager->GetActualTexturePack(1); next && imageIlustrationNext)
        imageIlustrationNext->sprite = next->ilustration;
    if (const CTexturePack* prev = texturePackManager->GetActualTexturePack(-1); prev && imageIlustrationPrev)
        imageIlustrationPrev->sprite = prev->ilustration;
    if (textIlustration) textIlustration->SetText(PackLabel(static_cast<int>(pack->namePack)));
    nowAnimated = false;
}

void CUITexturePack::Slide(float pBy)
{
    nowAnimated = true;
    // Without a container there is nothing to animate, so the new pack appears at once and the
    // reload clears nowAnimated.
    if (!containerIlustration)
    {
        ReloadTexturePack();
        return;
    }
    const engine::Vector3 from = containerIlustration->localPosition();
    // Only x is animated; y and z keep their starting values. With a width of 400 and a start at
    // 0, the right arrow runs x from 0 to -400 in half a second.
    engine::tween::Value(gameObject(), from.x, from.x + pBy, C_SPEED_ANIM,
                         [rect = containerIlustration, from](float pX)
                         {
                             if (rect) rect->SetLocalPosition(engine::Vector3(pX, from.y, from.z));
                         })
        .OnComplete(
            [self = engine::Ref<CUITexturePack>(this)]
            {
                if (self) self->ReloadTexturePack();
            });
}

void CUITexturePack::ButtonArrowLeft()
{
    if (nowAnimated || !texturePackManager) return;
    // The pack changes before the slide starts, since the reload at its end reads the current pack
    // from the manager.
    texturePackManager->ActualPackPrev();
    // Positive, so the container moves right and brings in the previous picture; the right arrow
    // uses the negative width.
    Slide(defaultImageWidth);
}

void CUITexturePack::ButtonArrowRight()
{
    if (nowAnimated || !texturePackManager) return;
    texturePackManager->ActualPackNext();
    Slide(-defaultImageWidth);
    // Using the right arrow also dismisses the main menu's arrow hint, when that scene and its
    // helper exist.
    if (!CMainMenuController::IsNull())
        if (const auto help = CMainMenuController::Instance()->helpController)
            help->DeactiveCreateNewGameArrowHelp();
}
