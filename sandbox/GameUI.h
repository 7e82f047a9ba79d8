#pragma once
// The view table of a scene: its views by identifier, shown and hidden by identifier.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "sandbox/View.h"

#include <functional>
#include <map>
#include <vector>

class ViewBase;

class GameUI : public engine::Behaviour
{
public:
    /// The latest scene's table; set at its wake-up.
    static engine::Ref<GameUI> Instance;

    /// The scene's views, set in the scene.
    std::vector<engine::Ref<ViewBase>> views;
    std::map<View, engine::Ref<ViewBase>> viewDict;

    void Awake() override;

    /// Files each view under its type (the first of a type wins) and initialises it; subscribes Clear to
    /// "Game_Reset".
    void Init();
    /// Clears every filed view, empties the table and removes its own subscription.
    void Clear();

    /// The view's Show or Hide on the current table; an absent view is logged and the callback not run.
    static void ShowView(View pView, const std::function<void()>& pCallback = {});
    static void HideView(View pView, const std::function<void()>& pCallback = {});

private:
    static ViewBase* FindView(View pView);
};
