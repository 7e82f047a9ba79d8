/*
 * Implements the pool controller lookup, which ends in an exception.
 */
#include "creatures/CNpcPoolId.h"

#include <stdexcept>

TolvarEngine::CPoolControllerBase* CNpcPoolId::GetPoolController()
{
    throw std::logic_error("CNpcPoolId::GetPoolController is not implemented");
}
