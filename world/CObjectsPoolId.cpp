/*
 * Refuses the controller lookup by throwing whenever it is called.
 */
#include "world/CObjectsPoolId.h"

#include <stdexcept>

TolvarEngine::CPoolControllerBase* CObjectsPoolId::GetPoolController()
{
    throw std::logic_error("CObjectsPoolId::GetPoolController is not implemented");
}
