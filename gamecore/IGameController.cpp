#include "gamecore/IGameController.h"

namespace
{

// A Ref when the controller is a scene component, so a destroyed controller reads as absent.
struct SCurrentController
{
    IGameController* controller = nullptr;
    engine::Ref<engine::Object> owner;
};

SCurrentController& Slot()
{
    static SCurrentController slot;
    return slot;
}

} // namespace

IGameController* IGameController::Current()
{
    const SCurrentController& slot = Slot();
    if (slot.controller == nullptr) return nullptr;
    if (slot.owner.control() && !slot.owner.alive()) return nullptr;
    return slot.controller;
}

void IGameController::SetCurrent(IGameController* pController)
{
    SCurrentController& slot = Slot();
    slot.controller = pController;
    slot.owner = nullptr;
    if (auto* object = dynamic_cast<engine::Object*>(pController)) slot.owner = engine::MakeRef(object);
}
