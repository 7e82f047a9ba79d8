/*
 * Lets the player page through the maps and start a voxel world. The arrow buttons move mapIndex
 * around the list, and SetMapInfo redraws the picture and name from it. Start turns the index, the
 * creative toggle and the chosen texture pack into new-game settings, then asks MainMgr to switch
 * over.
 */
#include "sandbox/CubewoldView.h"

#include "blocks/CTexturePackManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "host/Constant.h"
#include "sandbox/MainMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/VoxelGameLink.h"

void CubewoldView::Register()
{
    if (leftBtn) leftBtn->onClick.AddListener([this] { OnClick_LeftBtn(); });
    if (rightBtn) rightBtn->onClick.AddListener([this] { OnClick_RightBtn(); });
    if (startBtn) startBtn->onClick.AddListener([this] { OnClick_StartBtn(); });
    if (backBtn) backBtn->onClick.AddListener([this] { OnClick_BackBtn(); });
    ViewBase::Register();
}

void CubewoldView::Show(const std::function<void()>& pCallback)
{
    SetMapInfo();
    Constant::Instance()->changeState(6);
    ShowSelf(pCallback);
}

void CubewoldView::Hide(const std::function<void()>& pCallback)
{
    HideSelf(pCallback);
}

void CubewoldView::SetMapInfo()
{
    // The picture list can be shorter than the names, in which case the old picture stays. The
    // name lookup below has no such check and relies on mapIndex staying within 0 to 2.
    if (mapImg && static_cast<size_t>(mapIndex) < maps.size())
        mapImg->sprite = maps[static_cast<size_t>(mapIndex)];
    if (mapText) mapText->SetText(mapNames[static_cast<size_t>(mapIndex)]);
}

void CubewoldView::OnClick_LeftBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    // Wraps around: left of map 0 is map 2.
    mapIndex = mapIndex <= 0 ? C_MAP_COUNT - 1 : mapIndex - 1;
    SetMapInfo();
}

void CubewoldView::OnClick_RightBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    // Wraps the other way: right of map 2 is map 0.
    mapIndex = mapIndex < C_MAP_COUNT - 1 ? mapIndex + 1 : 0;
    SetMapInfo();
}

std::string CubewoldView::WorldName() const
{
    // Without the toggle the world counts as survival.
    const bool creative = toggleCreative && toggleCreative->isOn();
    // Map index 1 in survival with worldName 1 gives "现代_生存1".
    return mapNames[static_cast<size_t>(mapIndex)] + (creative ? "_创造" : "_生存") +
           std::to_string(worldName);
}

void CubewoldView::OnClick_StartBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    using ETexturePack = CTexturePackManager::ETexturePack;
    ETexturePack pack = ETexturePack::Normal;
    if (texturePackManager)
    {
        // Falls back in two steps: the pack in use, then the manager's Normal pack; if neither
        // exists, pack keeps its initial Normal.
        const CTexturePack* chosen = texturePackManager->GetActualTexturePack(0);
        if (!chosen) chosen = texturePackManager->GetTexturePack(ETexturePack::Normal);
        if (chosen) pack = chosen->namePack;
    }
    // Set before the switch below, so the choices are in place when Main_Cubewold runs.
    VoxelGameLink::SetNewGame(toggleCreative && toggleCreative->isOn(), WorldName(), pack);
    if (MainMgr::Instance) MainMgr::Instance->Main_Cubewold();
}

void CubewoldView::OnClick_BackBtn()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    if (MainMgr::Instance) MainMgr::Instance->Main_Home();
}
