#pragma once

#include "engine/scene/Ref.h"
#include "game_flow/CMenuManagerVN.h"

namespace TolvarEngine
{
class CMenuPopup;
}

/// The world scene's pausing menu manager: any open menu or popup pauses the game, closing the last
/// one resumes it. While rewarded videos are offered it also offers the help pack on a timer.
class CInGameMenuManager : public CMenuManagerVN
{
public:
    /// Seconds of game time between help-pack offers; the scene may set another value.
    int packInterval = 90;
    /// The registered help-pack popup, taken at the start step; empty when there is none.
    engine::Ref<TolvarEngine::CMenuPopup> packPopup;
    /// Whether the host offers rewarded videos, asked at the start step.
    bool packReward = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsInDeathMenu() const { return GetActualMenuId() == static_cast<int>(EGameMenuId::InGame_Death); }
    bool IsInPromoMenu() const { return GetActualMenuId() == static_cast<int>(EGameMenuId::Promo); }
    /// A menu is open or being processed, or a popup is queued or showing.
    bool IsInAnyMenu() const { return IsActive() || IsPopupsActive(); }

    /// When the help-pack countdown last started, in seconds of game time; the popup's answers restart it.
    float PackTiming() const { return m_packTiming; }
    void PackTiming(float pTime) { m_packTiming = pTime; }
    bool EnableRateMenu() const { return m_enableRateMenu; }
    void EnableRateMenu(bool pOn) { m_enableRateMenu = pOn; }

private:
    float m_packTiming = 0.0f;
    bool m_enableRateMenu = false;
};
