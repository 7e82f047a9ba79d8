/*
 * Plays the offer's video and, from its callback, chooses the entry, switches to the gravity gun
 * and closes the popup, provided the popup still exists.
 */
#include "sandbox/picker/StartRewardPopup.h"

#include "sandbox/picker/SandboxSelect.h"
#include "sandbox/player/Player.h"

#include "host/Constant.h"

#include "engine/scene/GameObject.h"

void StartRewardPopup::reward()
{
    engine::Ref<StartRewardPopup> self(this);
    Constant::Instance()->openVideo(
        [self]
        {
            if (!self) return;
            if (self->sandboxSelect) self->sandboxSelect->Selected();
            if (Player::Instance) Player::Instance->SwitchWeapon(WeaponType::Gravity);
            self->gameObject()->SetActive(false);
        });
}
