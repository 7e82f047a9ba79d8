#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Text;
}

/// A countdown overlay over the paused world, ahead of a break.
class CUICommercialBreak : public CSceneComponent
{
public:
    /// Set by the scene.
    engine::Ref<engine::Text> numberText;

    /// Pauses the world and shows the overlay.
    void Show();
    void SetText(int pNumber);
    /// Hides the overlay; the world runs again unless a pausing menu or popup is open.
    void Hide();
};
