#pragma once

#include "world/storage/CPersistentField.h"

/// The user settings kept between runs in the settings store; each is read once when the settings are
/// made and written back at every assignment. A stored float that is not finite or out of its range
/// reads as its default (logged).
class CGameSettings
{
public:
    static constexpr const char* C_RENDER_DISTANCE_KEY = "RenderDistance";
    static constexpr const char* C_SENSITIVITY_KEY = "Sensitivity";
    static constexpr const char* C_MASTER_VOLUME_KEY = "MasterVolume";
    static constexpr const char* C_BLOOD_KEY = "BloodEnabled";
    static constexpr const char* C_PARTICLES_KEY = "ParticlesEnabled";
    static constexpr const char* C_QUALITY_KEY = "QualityGFX";
    /// The render distances a stored value may hold, in blocks; the chunk visibility grows with it.
    static constexpr float C_MIN_RENDER_DISTANCE = 1.0f;
    static constexpr float C_MAX_RENDER_DISTANCE = 1000.0f;

    CGameSettings();

    /// Render distance in blocks; usually 30.
    float RenderDistance() const { return renderDistance; }
    void RenderDistance(float pValue) { renderDistance = pValue; }
    /// Look sensitivity; usually 20.
    float TouchSensitivity() const { return touchSensitivity; }
    void TouchSensitivity(float pValue) { touchSensitivity = pValue; }
    /// Linear master volume 0..1; usually 0.5.
    float MasterVolume() const { return masterVolume; }
    void MasterVolume(float pValue) { masterVolume = pValue; }
    bool BloodEnabled() const { return bloodEnabled; }
    void BloodEnabled(bool pValue) { bloodEnabled = pValue; }
    /// Particle effects and weather.
    bool ParticlesEnabled() const { return particlesEnabled; }
    void ParticlesEnabled(bool pValue) { particlesEnabled = pValue; }
    /// Graphics preset: 0 low, 1 medium, 2 high, -1 custom.
    int Quality() const { return quality; }
    void Quality(int pValue) { quality = pValue; }

private:
    CPersistentFloat renderDistance;
    CPersistentFloat touchSensitivity;
    CPersistentFloat masterVolume;
    CPersistentBool bloodEnabled;
    CPersistentBool particlesEnabled;
    CPersistentInt quality;
};
