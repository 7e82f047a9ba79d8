#pragma once

#include "gamecore/CSceneComponent.h"

/// Helps a finger aim: in each physics step the body turns a little towards a creature that stands almost
/// straight ahead of the camera. Sits on the camera and turns the camera's parent.
class CAutoaim : public CSceneComponent
{
public:
    /// A creature counts while the cosine of its angle off the view exceeds 1 - angleThreshold.
    float angleThreshold = 0.05f;
    /// Share of the remaining turn taken per physics step.
    float cameraLerp = 0.2f;
    /// Radius and length of the sweep that finds creatures ahead.
    static constexpr float C_SWEEP_RADIUS = 0.4f;
    static constexpr float C_SWEEP_DISTANCE = 10.0f;

    void FixedUpdate() override;
};
