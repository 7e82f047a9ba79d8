#pragma once
// What the game state asks of a mode scene's player and tutorial. Each signs in at its wake-up; a part
// whose object is gone counts as absent.
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <functional>

class IModePlayer
{
public:
    virtual ~IModePlayer() = default;
    /// Readies the player for a new run of the mode.
    virtual void Init() = 0;
    /// Brings a dead player back; pDone runs when the revive animation ends (never for a living player).
    virtual void Revive(std::function<void()> pDone) = 0;
};

class IModeGuide
{
public:
    virtual ~IModeGuide() = default;
    /// True while the mode's tutorial is still to be shown.
    virtual bool Guided() const = 0;
    virtual void GuideInit() = 0;
    /// The tutorial step that waits for the player's action moves on.
    virtual void NextStep() {}
    /// The tutorial keeps the gravity gun from moving units for now.
    virtual bool MoveDisabled() const { return false; }
};

/// The running tutorial, or none when it is absent or already shown.
inline IModeGuide* RunningGuide();

class ModeParts
{
public:
    template <class T> static void SignInPlayer(T* pPlayer) { Set(s_player, s_playerOwner, pPlayer); }
    template <class T> static void SignInGuide(T* pGuide) { Set(s_guide, s_guideOwner, pGuide); }
    static IModePlayer* player() { return s_playerOwner ? s_player : nullptr; }
    static IModeGuide* guide() { return s_guideOwner ? s_guide : nullptr; }

private:
    template <class I, class T> static void Set(I*& pSlot, engine::Ref<engine::Object>& pOwner, T* pPart)
    {
        pSlot = pPart;
        pOwner = engine::Ref<engine::Object>(static_cast<engine::Object*>(pPart));
    }
    static inline IModePlayer* s_player = nullptr;
    static inline engine::Ref<engine::Object> s_playerOwner;
    static inline IModeGuide* s_guide = nullptr;
    static inline engine::Ref<engine::Object> s_guideOwner;
};

inline IModeGuide* RunningGuide()
{
    IModeGuide* guide = ModeParts::guide();
    return guide && guide->Guided() ? guide : nullptr;
}
