#pragma once
// What both modes stand on their fields besides the buildings: the pickup stands, the start offer's
// panel and the pair of portals the portal gun places.
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine
{
class Canvas;
}
class SandboxMgr;
class SandboxSelect;

struct SModeStand
{
    /// A weapon stand hands out pWeapon; a unit stand the unit of unitTemplate; a vehicle stand stands
    /// the vehicle of unitTemplate beside itself.
    enum class Kind
    {
        Weapon,
        Unit,
        Vehicle
    } kind = Kind::Weapon;
    engine::Vector3 at;
    int weapon = 0;
    const char* unitTemplate = nullptr;
    /// A rewarded video first.
    bool reward = false;
};

void BuildModeStands(const std::vector<SModeStand>& pStands);
/// The start offer: the entry named pEntry of the picker, for a rewarded video.
void BuildStartOffer(SandboxMgr& pMgr, const engine::Ref<engine::Canvas>& pCanvas, const char* pEntry);
void BuildPortals(SandboxMgr& pMgr);
