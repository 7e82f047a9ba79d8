/*
 * Steps through the texture packs and shows the current one. The arrows only move the manager's
 * selection; Refresh reads it back every frame, so the picture and caption also follow a change
 * made elsewhere.
 */
#include "sandbox/LauncherPackPicker.h"

#include "blocks/CTexturePackManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sandbox/LocalizationManager.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

void LauncherPackPicker::Awake()
{
    if (prevBtn) prevBtn->onClick.AddListener([this] { Prev(); });
    if (nextBtn) nextBtn->onClick.AddListener([this] { Next(); });
    // One pack leaves nothing to choose.
    const bool several = texturePackManager && texturePackManager->GetTextureCount() > 1;
    // Decided once, at wake-up: a pack count that changes later does not show or hide the arrows.
    if (prevBtn) prevBtn->gameObject()->SetActive(several);
    if (nextBtn) nextBtn->gameObject()->SetActive(several);
}

void LauncherPackPicker::Prev()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    if (texturePackManager) texturePackManager->ActualPackPrev();
    Refresh();
}

void LauncherPackPicker::Next()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    if (texturePackManager) texturePackManager->ActualPackNext();
    Refresh();
}

void LauncherPackPicker::Refresh()
{
    // Without a manager or packs the last picture and caption stay as they are.
    if (!texturePackManager || texturePackManager->GetTextureCount() == 0) return;
    const CTexturePack* pack = texturePackManager->GetActualTexturePack(0);
    if (!pack) return;
    if (picture) picture->sprite = pack->ilustration;
    if (caption)
    {
        // A pack without an entry in the table is shown under its own name.
        std::string name = LocalizationManager::GetInstance()
                               .GetValue(std::string("Pack.") + ToString(pack->namePack))
                               .value_or(ToString(pack->namePack));
        if (caption->text() != name) caption->SetText(std::move(name));
    }
}
