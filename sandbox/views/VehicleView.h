#pragma once
// The driving view: the button to get out, and the destruction score where the scene gives it a label.
#include "sandbox/ViewBase.h"

#include "engine/scene/Ref.h"

namespace engine
{
class Button;
class Text;
} // namespace engine

class VehicleView : public ViewBase
{
public:
    engine::Ref<engine::Button> getOutBtn;
    /// May be absent.
    engine::Ref<engine::Text> destroyScore;

    void Register() override;
    void Clear() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void OnClick_GetOutBtn();
    void Update_DestroyInfo(int pScore);
};
