/*
 * Turns the archer's attack into an arrow flying at the player. The attack animation triggers
 * Shoot, while ShootArrow picks a start point and a target, spoils the aim with two random turns
 * and passes the result to the current launcher together with this creature as the shooter.
 */
#include "creatures/CShootingEnemy.h"

#include "creatures/CArrowLauncher.h"
#include "creatures/CConfigNPC.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"

using engine::Quaternion;
using engine::Vector3;

void CShootingEnemy::OnAttackAnimation()
{
    Shoot();
}

void CShootingEnemy::ShootArrow()
{
    const Vector3 start = transform()->position() + transform()->forward() + Vector3::up() * damageHeight;
    IGameController* game = IGameController::Current();
    const engine::Ref<engine::Transform> player = game ? game->playerTransform() : engine::Ref<engine::Transform>{};
    // The middle of the player's body.
    Vector3 target = player ? player->position() : PlayerFeet();
    if (player)
        if (auto body = player->gameObject()->GetComponent<engine::CharacterController>()) target += body->center();
    Vector3 toPlayer = target - start;
    // A start point right on the target gives no direction to aim in, so the archer's own facing
    // is used.
    if (toPlayer.sqrMagnitude() < 1e-8f) toPlayer = transform()->forward();
    Quaternion aim = Quaternion::LookRotation(toPlayer);
    aim = Quaternion::AngleAxis(engine::Random::Range(CConfigNPC::MIN_HORIZONTAL_SHOOTING_OFFSET,
                                                      CConfigNPC::MAX_HORIZONTAL_SHOOTING_OFFSET),
                                Vector3::up()) *
          aim;
    // A turn about the aim's own left axis raises the shot.
    const Vector3 left = aim * Vector3::left();
    // The left axis is taken after the sideways turn, so this turn changes only the pitch of the
    // shot and not its heading.
    aim = Quaternion::AngleAxis(engine::Random::Range(CConfigNPC::MIN_VERTICAL_SHOOTING_OFFSET,
                                                      CConfigNPC::MAX_VERTICAL_SHOOTING_OFFSET),
                                left) *
          aim;
    if (CArrowLauncher* launcher = CArrowLauncher::Current())
        launcher->ShootArrow(transform(), this, start, aim, engine::Vector2::zero(), arrowType);
    // The sound depends only on the installed hook, so it plays even when there is no launcher.
    if (const auto& play = sounds().PlayWeaponSound) play(*this, EWeaponType::Arrow);
}
