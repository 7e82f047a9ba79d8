/*
 * Gives views a default life cycle: initialising deactivates the object and subscribes to the
 * reset message, and the reset itself ends that subscription.
 */
#include "sandbox/ViewBase.h"

#include "engine/scene/GameObject.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"

void ViewBase::Init()
{
    gameObject()->SetActive(false);
    Register();
}

void ViewBase::Register()
{
    GameMsg::Register(Msg::GAME_RESET, MsgCallback<>::Bind(this, &ViewBase::Clear));
}

void ViewBase::Clear()
{
    GameMsg::Remove(Msg::GAME_RESET, MsgCallback<>::Bind(this, &ViewBase::Clear));
}

void ViewBase::Show(const std::function<void()>& pCallback)
{
    if (pCallback) pCallback();
}

void ViewBase::Hide(const std::function<void()>& pCallback)
{
    if (pCallback) pCallback();
}

void ViewBase::ShowSelf(const std::function<void()>& pCallback)
{
    gameObject()->SetActive(true);
    // The qualified call skips the override; a plain Show would send a subclass whose Show ends in
    // ShowSelf round in circles.
    ViewBase::Show(pCallback);
}

void ViewBase::HideSelf(const std::function<void()>& pCallback)
{
    gameObject()->SetActive(false);
    ViewBase::Hide(pCallback);
}
