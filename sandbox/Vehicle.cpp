/*
 * Resets a vehicle's state flags on placement and returns its object to the pool.
 */
#include "sandbox/Vehicle.h"

#include "sandbox/PoolMgr.h"

#include "engine/scene/GameObject.h"

void Vehicle::Init()
{
    inited = true;
    taking = false;
    driving = false;
}

void Vehicle::Recycle()
{
    inited = false;
    driving = false;
    PoolMgr::Instance().Push(gameObject());
}
