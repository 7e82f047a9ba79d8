#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class InputField;
}

/// The rename screen of the running world: the input shows the current name; a name the storage would
/// refuse, or one another saved world already has, is refused with a notice and nothing moves.
class CUIRenameMenu : public CSceneComponent
{
public:
    static constexpr const char* C_NAME_EXISTS = "世界名称已存在!";
    static constexpr const char* C_NAME_INVALID = "世界名称无效!";
    /// Seconds a refusal notice shows.
    static constexpr float C_NOTICE_TIME = 2.0f;

    /// Set by the scene.
    engine::Ref<engine::InputField> inputField;

    void OnEnable() override;

    /// Renames the world to the input's text and closes the screen; a refused name keeps it open.
    void ButtonRename();
    void ButtonBack();

    /// Why a name cannot be given to the running world, or empty when it can.
    static std::string RefusalOf(const std::string& pName);
};
