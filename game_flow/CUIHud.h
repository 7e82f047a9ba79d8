#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class GameObject;
}

/// The heads-up display: its elements are shown and hidden together, and each remembers a state that a
/// lock protects against every show, hide and change until it is unlocked.
class CUIHud : public CSceneComponent
{
public:
    enum class EVisibleState : std::int32_t
    {
        NotSet = 0,
        Visible = 1,
        Invisible = 2,
        LockVisible = 3,
        LockInvisible = 4,
    };

    /// Set by the scene.
    std::vector<engine::Ref<engine::GameObject>> hudObjects;
    /// One state per element of hudObjects.
    std::vector<EVisibleState> hudObjectsState;

    void Awake() override;

    /// Every unlocked element shown or hidden.
    void SetHud(bool pOn);
    void HideHud();
    void SaveHudState();
    /// Every element by its state; NotSet keeps its visibility, or with pSetIfNotDefined is shown.
    void LoadHudState(bool pSetIfNotDefined);
    void LockVisibilityAll();
    void UnlockVisibilityAll();
    void SetHudObject(const engine::Ref<engine::GameObject>& pElement, bool pVisible, bool pSetOnlyState);
    void SetHudObject(const engine::Ref<engine::GameObject>& pElement, EVisibleState pState,
                      bool pSetOnlyState);

    static bool IsLocked(EVisibleState pState)
    {
        return pState == EVisibleState::LockVisible || pState == EVisibleState::LockInvisible;
    }
    static bool ConvertEVisibleStateToBool(bool pCurrent, EVisibleState pState);

private:
    void Show(std::size_t pIndex, bool pVisible);
};
