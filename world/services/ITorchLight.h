#pragma once

/// The light component of a pooled torch-light object.
class ITorchLight
{
public:
    virtual ~ITorchLight() = default;

    /// Base intensity before the sky brightness is applied (the world sets 2).
    virtual float intensity() const = 0;
    virtual void SetIntensity(float pIntensity) = 0;
    /// Light range in blocks (the world sets 15).
    virtual float range() const = 0;
    virtual void SetRange(float pRange) = 0;
};
