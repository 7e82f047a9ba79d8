/*
 * Sets the flag that marks this description as having empty spaces.
 */
#include "blocks/CEmptyBlockData.h"

CEmptyBlockData::CEmptyBlockData()
{
    hasEmptySpaces = true;
}
