/*
 * Forwards enabling and disabling to optional callbacks, skipping an empty one.
 */
#include "sandbox/ActiveChecked.h"

void ActiveChecked::OnEnable()
{
    if (enabledEvent) enabledEvent();
}

void ActiveChecked::OnDisable()
{
    if (disabledEvent) disabledEvent();
}
