#pragma once

#include <functional>
#include <vector>

#include "world/EBiomeType.h"

/// The world clock as the world record reads and restores it.
class IDayController
{
public:
    struct SDayAction
    {
        float ActionTimeTotalSeconds = 0.0f;
        float NextTimeSeconds = 0.0f;
        int Actiontype = 0;
        /// Bound again from Actiontype on load; never stored.
        std::function<void()> OnTimeAction;
    };

    virtual ~IDayController() = default;

    /// Restores the clock; with no list the clock plans its own first actions.
    virtual void Init(float pSeconds, bool pIsDay, int pDayCount,
                      const std::vector<SDayAction>* pActions) = 0;
    virtual float seconds() const = 0;
    virtual bool isDay() const = 0;
    virtual int dayCount() const = 0;
    virtual const std::vector<SDayAction>& plannedActions() const = 0;
    /// The biome of the highest chunk of the player's column, every frame: picks the music.
    virtual void SetBiome(EBiomeType pBiome) = 0;
};
