/*
 * Lets the base set itself up first, then has the assert helper check this object.
 */
#include "game_flow/CPainHUD.h"

#include "framework/debug/CAssert.h"

void CPainHUD::Awake()
{
    CPainHudBase::Awake();
    TolvarEngine::CAssert::AutoCheck(*this, TolvarEngine::EObjectsToCheck::NotFromParent,
                                     TolvarEngine::EPublicFieldsSettings::All);
}
