/*
 * Sizes the night wave from a table built once in the constructor, places it on a ring around the
 * player and later winds it down. Spawning looks up the current day and dismissal the day before,
 * so the dismissal has to run after the day count has advanced. Neither keeps a list of what was
 * spawned: the dismissal works on whatever active enemies it finds in the manager's list.
 */
#include "creatures/CEnemyWaveManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "creatures/CEnemyNpc.h"
#include "creatures/CNpcManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "gamecore/IGameController.h"
#include "world/CWorld.h"
#include "world/generation/CChunkRecycler.h"
#include "world/services/IDayController.h"

using engine::Vector3;

CEnemyWaveManager::CEnemyWaveManager()
{
    // Day 6 gives 6 + 1 - 0 = 7 and day 8 gives 8 + 1 - 5 = 4, while day 7 adds itself: 7 + 1 - 5
    // + 7 = 10. The size peaks on every seventh day and drops right after it.
    for (int d = 1; d <= 98; ++d) table[d] = d + 1 - 5 * (d / 7) + (d % 7 == 0 ? d : 0);
}

int CEnemyWaveManager::EnemiesOn(int pDay) const
{
    const auto it = table.find(pDay);
    return it == table.end() ? 0 : it->second;
}

void CEnemyWaveManager::SpawnEnemies(CNpcManager& pManager)
{
    IGameController* game = IGameController::Current();
    if (game == nullptr) return;
    IDayController* day = game->dayController();
    const int n = EnemiesOn(day ? day->dayCount() : 1);
    engine::log::Info("CEnemyWaveManager: generate " + std::to_string(n) + " enemies:");
    engine::Ref<CWorld> world = game->world();
    const engine::Ref<engine::Transform> player = game->playerTransform();
    if (n == 0 || !world || !player) return;
    const engine::Ref<CChunkRecycler> recycler = game->chunkRecycler();
    const float reach = recycler ? static_cast<float>(recycler->chunksVisibility()) * 10.0f : MinDistanceFromPlayer;
    // One radius is drawn for the whole wave, so its enemies share a ring and differ in direction.
    // With 4 visible chunks and the default minimum the range is 10 to 40; max() keeps it from
    // turning upside down when the reach is below the minimum.
    const float r = engine::Random::Range(MinDistanceFromPlayer, std::max(reach, MinDistanceFromPlayer));
    for (int i = 0; i < n; ++i)
    {
        // A ring point over a column without blocks is drawn again, a bounded number of times: a ring outside
        // every loaded chunk must not hold the frame.
        for (int draw = 0; draw < C_MAX_POINT_DRAWS; ++draw)
        {
            engine::Vector2 direction = engine::Random::insideUnitCircle();
            if (direction.sqrMagnitude() < 1e-8f) direction = {1.0f, 0.0f};
            direction = direction.normalized();
            const Vector3 centre = player->position();
            const Vector3 p(centre.x + r * direction.x, centre.y, centre.z + r * direction.y);
            const int height = world->GetHighestBlockHeight(static_cast<int>(p.x), static_cast<int>(p.z));
            if (height < 0)
            {
                engine::log::Warning("CEnemyWaveManager: Position " + std::to_string(p.x) + ", " +
                                     std::to_string(p.z) + " is out of world");
                continue;
            }
            const engine::Ref<CNpcBase> npc = pManager.GenerateRandomNPC(
                ENpcCategory::Enemy, Vector3(p.x, static_cast<float>(height + 1), p.z), false, true, true);
            if (auto* enemy = npc ? dynamic_cast<CEnemyNpc*>(npc.Get()) : nullptr) enemy->StartFollowPlayer();
            // Leaves the draw loop even if the call produced no enemy: the redraws are for columns
            // without blocks.
            break;
        }
    }
}

void CEnemyWaveManager::HideEnemies(CNpcManager& pManager)
{
    IGameController* game = IGameController::Current();
    if (game == nullptr) return;
    IDayController* day = game->dayController();
    // On day 1 this asks for day 0 and gets 0, so no idle enemy is collected.
    const int k = EnemiesOn((day ? day->dayCount() : 1) - 1);
    const engine::Ref<engine::Transform> player = game->playerTransform();
    std::vector<engine::Ref<CEnemyNpc>> idle;
    // Walks a copy, so the calls below may change the manager's list without breaking the loop.
    for (const engine::Ref<CNpcBase>& npc : std::vector<engine::Ref<CNpcBase>>(pManager.npcList))
    {
        auto* enemy = npc && npc->isActive() ? dynamic_cast<CEnemyNpc*>(npc.Get()) : nullptr;
        if (enemy == nullptr) continue;
        if (enemy->movingState == EMovingState::Attacking)
        {
            engine::log::Info("CEnemyWaveManager: stop attacking: " + enemy->ToString());
            enemy->StopAttacking(true);
        }
        else if (enemy->movingState == EMovingState::Following)
        {
            engine::log::Info("CEnemyWaveManager: stop following player: " + enemy->ToString());
            enemy->StopFollowingPlayer();
            enemy->LookAtPlayer(true);
            // Comes after the turn, because entering Walking computes the velocity from the facing
            // of that moment.
            enemy->SetMovingState(EMovingState::Walking);
        }
        else if (k > 0)
            idle.push_back(engine::MakeRef(enemy));
    }
    if (!player || idle.empty()) return;
    const Vector3 centre = player->position();
    auto flat = [&centre](const engine::Ref<CEnemyNpc>& pNpc)
    {
        const Vector3 p = pNpc->transform()->position();
        return engine::Vector2(p.x - centre.x, p.z - centre.z).sqrMagnitude();
    };
    std::stable_sort(idle.begin(), idle.end(), [&](const auto& a, const auto& b) { return flat(a) < flat(b); });
    // idle is filled only when k is above 0, so the cast cannot wrap here. With 5 idle enemies and
    // k = 3 the loop removes indices 4, 3 and 2, the far end of the sorted list.
    const std::size_t removed = std::min(idle.size(), static_cast<std::size_t>(k));
    for (std::size_t i = 0; i < removed; ++i)
    {
        const engine::Ref<CEnemyNpc>& farthest = idle[idle.size() - 1 - i];
        engine::log::Info("CEnemyWaveManager: remove: " + farthest->ToString());
        farthest->Remove();
    }
}
