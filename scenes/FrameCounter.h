#pragma once
// Counts the frames its object has lived through; the placeholder scene's stand-in for a camera rig.
#include "engine/scene/Behaviour.h"

class FrameCounter : public engine::Behaviour
{
public:
    /// Frames in which Update ran.
    int frames() const { return m_frames; }
    /// Fixed steps in which FixedUpdate ran.
    int fixedSteps() const { return m_fixedSteps; }

    void FixedUpdate() override { ++m_fixedSteps; }
    void Update() override { ++m_frames; }

private:
    int m_frames = 0;
    int m_fixedSteps = 0;
};
