#pragma once

#include "gamecore/CSceneComponent.h"

/// The furnace page's melting queue.
class CMeltingManager : public CSceneComponent
{
public:
    void PauseMelting() { paused = true; }
    void ResumeMelting() { paused = false; }

    bool paused = false;
};
