#pragma once

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CPosition3.h"
#include "gamecore/CSceneComponent.h"

namespace TolvarEngine
{
class CTooltipController;
}

class CHandPicker;
class COutlineCube;
class CWorld;

/// A keyboard tool for editing maps: B takes the aimed block, the scroll wheel then builds (or, after C,
/// removes) a row of it along x or z (X switches the axis). The game itself never runs it.
class CFastBuild : public CSceneComponent
{
public:
    /// Set by the scene.
    engine::Ref<COutlineCube> editorOutlineBox;
    engine::Ref<CHandPicker> handPicker;
    engine::Ref<TolvarEngine::CTooltipController> tooltips;
    bool isFastBuildEnabled = false;
    CPosition3 pos;
    EBlockType blockType = EBlockType::None;
    bool isXAxis = false;
    bool isDeleteMode = false;
    /// Taken from the game scene controller at wake-up when the scene leaves it unset.
    engine::Ref<CWorld> world;

    void Awake() override;
    /// One frame of the tool's keys.
    void HandleFastBuild();

private:
    void Tooltip(const std::string& pText, float pSeconds);
    void Apply();
};
