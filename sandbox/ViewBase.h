#pragma once
// Base of every view of the launcher and the sandbox modes: shown and hidden through the scene's GameUI,
// and subscribed to "Game_Reset" so a reset takes its subscriptions away.
#include "engine/scene/Behaviour.h"
#include "sandbox/View.h"

#include <functional>

class ViewBase : public engine::Behaviour
{
public:
    /// Set in the scene.
    View type = View::MainView;

    /// Deactivates the view's object, then Register.
    virtual void Init();
    /// Subscribes Clear to "Game_Reset"; subclasses attach their listeners first, then call this.
    virtual void Register();
    /// Removes that subscription.
    virtual void Clear();
    /// Runs the callback; subclasses show themselves first.
    virtual void Show(const std::function<void()>& pCallback);
    /// Runs the callback; subclasses hide themselves first.
    virtual void Hide(const std::function<void()>& pCallback);

protected:
    /// Activates the object, then runs the callback (the usual end of a Show).
    void ShowSelf(const std::function<void()>& pCallback);
    /// Deactivates the object, then runs the callback (how every launcher view hides).
    void HideSelf(const std::function<void()>& pCallback);
};
