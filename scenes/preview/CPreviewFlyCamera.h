#pragma once
// Free-flying camera of the development preview: "Horizontal"/"Vertical" move, a drag with
// finger 0 (the left mouse button) looks, "Jump" rises and left shift sinks.
#include "engine/scene/Behaviour.h"

class CPreviewFlyCamera : public engine::Behaviour
{
public:
    /// Blocks per second.
    float speed = 12.0f;
    /// Degrees per pixel of drag.
    float lookSensitivity = 0.2f;
    /// Scripted runs fly forward on their own at this speed (0: only input moves).
    float autoForward = 0.0f;

    void Start() override;
    void Update() override;

private:
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
};
