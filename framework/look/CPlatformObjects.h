#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace TolvarEngine
{

/// Shows the objects meant for phones and hides those meant for desktops. The game runs as its phone build,
/// so the phone set is always the one shown.
class CPlatformObjects : public engine::Behaviour
{
public:
    /// Shown on phones; set by the scene.
    std::vector<engine::Ref<engine::GameObject>> androidObjects;
    /// Shown on desktops; set by the scene.
    std::vector<engine::Ref<engine::GameObject>> computerObjects;

    void Awake() override
    {
        SetState(androidObjects, true);
        SetState(computerObjects, false);
    }

    static void SetState(const std::vector<engine::Ref<engine::GameObject>>& pObjects, bool pState)
    {
        for (const auto& object : pObjects)
            if (object) object->SetActive(pState);
    }
};

} // namespace TolvarEngine
