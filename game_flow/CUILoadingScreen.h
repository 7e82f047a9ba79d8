#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/ILoadingScreen.h"

namespace engine
{
class Text;
}

/// The loading overlay shown while a level is built: its label shows the build's progress.
class CUILoadingScreen : public CSceneComponent, public ILoadingScreen
{
public:
    /// Set by the scene.
    engine::Ref<engine::Text> progressText;
    /// The last percentage shown.
    int lastProgress = 0;

    void Show();
    void Hide();
    bool shown() const;

    void SetText(const Value& pValue) override;
    void SetProgress(float pProgress) override;
};
