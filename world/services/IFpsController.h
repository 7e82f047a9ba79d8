#pragma once

/// What the world needs of the first-person controller.
class IFpsController
{
public:
    virtual ~IFpsController() = default;

    /// The player's character stands on the ground.
    virtual bool isGrounded() const = 0;
};
