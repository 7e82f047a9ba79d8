#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "player/crafting/SResource.h"

namespace engine
{
class Image;
class Sprite;
class Text;
} // namespace engine

/// One slot of a production queue: the product's icon, the time left and the productions queued (3x).
/// The count lives only in its text; every change parses it back.
class CItemWaiting : public CSceneComponent
{
public:
    /// Whole seconds and hundredths, each at least two digits: 05:00, 02:50, 120:00.
    static std::string TimeLabel(float pSeconds);

    // Set by the scene.
    std::shared_ptr<engine::Sprite> itemDefaultIcon;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> multiplier;
    /// The behaviour that runs the slot's sequence (the player); set by the page that drives the slot.
    engine::Ref<engine::Behaviour> routineOwner;

    void Awake() override;
    void Update() override;

    void SetParams(const SProduct& pProduct, int pAmount);
    /// A full production starts now; a sequence already set is stopped first.
    void SetTimer(engine::RoutineHandle pHandle);
    bool IsTimerDone() const;
    bool IsSetTimer() const { return ProduceTime > 0; }
    void SetItem(const CItemWaiting& pItem);
    /// Stops the sequence and freezes the time left; the handle stays set.
    void PauseTimer();
    /// The rest of the frozen production: it ends RestTime seconds from now.
    void ResumeTimer(engine::RoutineHandle pHandle);
    void AddMultiplier(int pAmount);
    void SubMultiplier(int pAmount);
    void ResetTimer(bool pResetTimer);
    /// -1 for an empty count.
    int GetMultiplier() const;

    float ProduceTime = 0;
    int Amount = 0;
    float RestTime = 0;

    const std::string& countText() const { return m_count; }
    const std::string& timeLabel() const { return m_timeLabel; }
    float startTime() const { return m_time; }
    bool hasRoutine() const { return m_routine.generation() != 0; }
    bool isPaused() const { return m_paused; }

private:
    void SetCount(std::string pText);
    void SetTimeLabel(std::string pText);
    void StopRoutine();

    std::string m_count;
    std::string m_timeLabel = "00:00";
    float m_time = 0;
    engine::RoutineHandle m_routine;
    bool m_paused = false;
};
