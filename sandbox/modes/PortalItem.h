#pragma once
// One of the pair of teleport portals: it turns to face the player, and walking into it puts the player at
// the other one. Placed by the portal gun, dropped by an erase.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Collider;
}

class PortalItem : public engine::Behaviour
{
public:
    /// A teleport through the pair is under way (until the player leaves the portal it arrived at).
    bool portaling = false;
    engine::Vector3 lookPoint;
    engine::Ref<engine::Collider> collider;
    /// The portal the player entered.
    engine::Ref<PortalItem> currentItem;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& pOther) override;
    void OnTriggerExit(engine::Collider& pOther) override;
    void OnDestroy() override;

    void Init();
    /// Erased: off the registry and back to the pool.
    void Recycle();
    void PortalStart(PortalItem* pItem);
    void PortalEnd();

private:
    void Unsubscribe();

    bool m_subscribed = false;
};
