/*
 * Moves the pulsing hint from the right arrow to the new-game button once a stored flag is set.
 */
#include "game_flow/CHelperMenuController.h"

#include "engine/scene/GameObject.h"
#include "framework/ui/CScaleAnimationComponent.h"
#include "world/storage/CPersistentField.h"

void CHelperMenuController::Awake()
{
    // The lookup overwrites any animation the scene assigned and may yield null, hence the checks
    // below.
    if (buttonArrowRight)
        arrowRightScaleAnim = buttonArrowRight->GetComponent<TolvarEngine::CScaleAnimationComponent>();
    if (buttonNewGame)
        buttonNewGameAnim = buttonNewGame->GetComponent<TolvarEngine::CScaleAnimationComponent>();
    if (CPersistentBool(C_HINT_KEY, false).Value())
    {
        if (arrowRightScaleAnim) arrowRightScaleAnim->SetEnabled(false);
        if (buttonNewGameAnim) buttonNewGameAnim->SetEnabled(true);
    }
    else if (arrowRightScaleAnim)
        arrowRightScaleAnim->SetEnabled(true);
}

void CHelperMenuController::DeactiveCreateNewGameArrowHelp()
{
    // Assigning through the temporary still writes the store, so the next Awake takes the branch
    // that pulses the new-game button.
    CPersistentBool(C_HINT_KEY, false) = true;
    if (arrowRightScaleAnim)
    {
        arrowRightScaleAnim->SetEnabled(false);
        arrowRightScaleAnim->StopPulse();
    }
    if (buttonNewGameAnim) buttonNewGameAnim->SetEnabled(true);
}
