/*
 * Files the scene's views by type and passes show and hide requests on to them. Awake makes this
 * the current table, Init fills it, and Clear, also run by GAME_RESET, empties it; from then until
 * the next Init a lookup finds nothing.
 */
#include "sandbox/GameUI.h"

#include "engine/core/Log.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/ViewBase.h"

engine::Ref<GameUI> GameUI::Instance;

void GameUI::Awake()
{
    Instance = engine::Ref<GameUI>(this);
}

void GameUI::Init()
{
    for (const engine::Ref<ViewBase>& view : views)
    {
        if (!view || viewDict.contains(view->type)) continue;
        viewDict.emplace(view->type, view);
        view->Init();
    }
    GameMsg::Register(Msg::GAME_RESET, MsgCallback<>::Bind(this, &GameUI::Clear));
}

void GameUI::Clear()
{
    for (const engine::Ref<ViewBase>& view : views)
    {
        if (!view) continue;
        auto it = viewDict.find(view->type);
        if (it != viewDict.end() && it->second) it->second->Clear();
    }
    viewDict.clear();
    // Runs inside the GAME_RESET send itself. The send walks a snapshot, so removing the
    // subscription here does not disturb it.
    GameMsg::Remove(Msg::GAME_RESET, MsgCallback<>::Bind(this, &GameUI::Clear));
}

ViewBase* GameUI::FindView(View pView)
{
    ViewBase* view = nullptr;
    // A filed view whose reference has become empty is treated and logged like an absent one.
    if (Instance)
        if (auto it = Instance->viewDict.find(pView); it != Instance->viewDict.end()) view = it->second.Get();
    if (!view) engine::log::Info(std::string("未找到") + ToString(pView) + "视图!!!");
    return view;
}

void GameUI::ShowView(View pView, const std::function<void()>& pCallback)
{
    if (ViewBase* view = FindView(pView)) view->Show(pCallback);
}

void GameUI::HideView(View pView, const std::function<void()>& pCallback)
{
    if (ViewBase* view = FindView(pView)) view->Hide(pCallback);
}
