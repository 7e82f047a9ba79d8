#pragma once
// The step-by-step tutorial of a mode's first play: a start panel, then steps that dim the screen round
// the control to use, point at it with a hand and a tip, and limit the controls; the player's actions move
// it on. Once through, the mode's stored flag is cleared, so it runs once per device and mode.
#include "sandbox/ModeParts.h"

#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class RectTransform;
class Text;
} // namespace engine
class GuideMask;

enum class GuideType : std::int32_t
{
    CityMode = 0,
    BurstMode = 1
};

/// One step, as the scene fills it in.
struct GuideParme
{
    std::string name;
    /// The dim overlay takes the touches outside its hole.
    bool raycast = false;
    /// Which on-screen controls stay usable (see SetControls).
    bool control = false;
    std::string controlName;
    /// The element to highlight.
    engine::Ref<engine::RectTransform> rect;
    /// The tip box's place relative to the pointing hand.
    engine::Vector3 offset;
    engine::Vector2 size{360, 120};
    std::string tips;
};

class GuideMgr : public engine::Behaviour, public IModeGuide
{
public:
    static inline engine::Ref<GuideMgr> Instance;
    /// The tutorial runs. (The interface's Guided() and MoveDisabled() answer these.)
    static inline bool guided = false;
    /// The tutorial has limited the controls.
    static inline bool moveDisabled = false;

    /// Never run the tutorial.
    bool skip = false;
    GuideType type = GuideType::CityMode;
    engine::Ref<GuideMask> mask;
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::RectTransform> tips;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::GameObject> guideStart;
    engine::Ref<engine::GameObject> guideEnd;
    engine::Ref<engine::GameObject> guideNext;
    std::vector<GuideParme> parmes;
    /// The on-screen controls the tutorial can hide.
    std::vector<engine::Ref<engine::GameObject>> controls;
    int guideIndex = 0;
    std::array<engine::Vector3, 4> corners{};

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    bool Guided() const override { return guided; }
    bool MoveDisabled() const override { return moveDisabled; }
    void GuideInit() override;
    /// The start panel's button.
    void GuideStart();
    void NextStep() override;
    void Show(int pIndex);
    void Hide();

private:
    void Show_CityMode();
    void Show_BurstMode();
    void ShowStep(const GuideParme& pStep);
    void SetGuideTips(const GuideParme& pStep);
    void SetControls(bool pState, const std::string& pName);
    engine::Vector3 GetCornerScreenPos(const engine::Ref<engine::RectTransform>& pRect);
};
