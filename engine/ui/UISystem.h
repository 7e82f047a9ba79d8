#pragma once
// Plugs the interface into the frame loop: canvases follow the screen size and the event system reads input
// at the start of the frame; layout groups and size fitters arrange their children after LateUpdate.
#include "engine/scene/ISystem.h"

namespace engine
{
class RectTransform;

class UISystem final : public ISystem
{
public:
    /// Registers the interface with the frame loop (again after a reset); idempotent.
    static void EnsureRunning();
    /// Lays out every canvas now (size fitters and layout groups).
    static void RebuildAllLayouts();
    /// Lays out one branch now: sizes are gathered bottom-up, then placed top-down.
    static void ForceRebuildLayoutImmediate(const Ref<RectTransform>& pRoot);

    void BeginFrame() override;
    void LateUpdate() override;

private:
    static UISystem& Get();
};
} // namespace engine
