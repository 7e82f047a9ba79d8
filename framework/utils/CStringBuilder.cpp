/*
 * Holds the one builder as a local static, constructed on first use.
 */
#include "framework/utils/CStringBuilder.h"

namespace TolvarEngine
{

CStringBuilder& CStringBuilder::Instance()
{
    static CStringBuilder instance;
    return instance;
}

} // namespace TolvarEngine
