/*
 * Turns the jet on at a press and drains energy in a routine until release or until none is left.
 */
#include "sandbox/player/EnergyItem.h"

#include "sandbox/player/Player.h"
#include "sandbox/player/PlayerController.h"

#include "engine/ui/Image.h"

void EnergyItem::Press()
{
    if (!Player::Instance) return;
    if (Player::Energy() > 0.0f)
    {
        Player::Instance->Jetted(true);
        // Ends a routine still running from an earlier press, since two would drain energy at
        // twice the rate.
        StopRoutine(routine);
        routine = StartRoutine(JetRoutine());
    }
    else
        Player::Instance->Jump();
}

void EnergyItem::Release()
{
    if (Player::Instance) Player::Instance->Jetted(false);
    StopRoutine(routine);
    routine = {};
}

engine::Routine EnergyItem::JetRoutine()
{
    while (true)
    {
        // Energy() is also 0 without a player, so the loop ends then too.
        if (Player::Energy() <= 0.0f)
        {
            if (Player::Instance) Player::Instance->Jetted(false);
            co_return;
        }
        Player::Energy(Player::Energy() - 0.1f);
        if (energyRing) energyRing->SetFillAmount(Player::Energy() / 10.0f);
        co_await engine::Seconds{0.1f};
    }
}
