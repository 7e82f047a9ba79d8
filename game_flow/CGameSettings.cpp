/*
 * Ties each user setting to its store key and default; render distance and master volume also get
 * limits.
 */
#include "game_flow/CGameSettings.h"

CGameSettings::CGameSettings()
    : renderDistance(C_RENDER_DISTANCE_KEY, 30.0f, C_MIN_RENDER_DISTANCE, C_MAX_RENDER_DISTANCE),
      touchSensitivity(C_SENSITIVITY_KEY, 20.0f), masterVolume(C_MASTER_VOLUME_KEY, 0.5f, 0.0f, 1.0f),
      bloodEnabled(C_BLOOD_KEY, true),
      particlesEnabled(C_PARTICLES_KEY, true), quality(C_QUALITY_KEY, 0)
{
}
