/*
 * Sets up what a widget test needs: a 1280 x 720 screen, a scripted input source, a canvas and an
 * event system. A test adds rectangles with Widget, queues input by frame number and advances the
 * runner to play it.
 */
#pragma once
// A screen-sized canvas with an event system and scripted touches, for the widget tests.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

namespace uitest
{
struct Scene
{
    // Declared first, so it is built before the objects below and destroyed after them.
    engine::TestRunner runner;
    // Borrowed from Input, which hands out a reference to the source.
    engine::ScriptedInputSource* input = nullptr;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::EventSystem> events;

    Scene()
    {
        // The resolution is global state that a test may change, so each scene sets it anew.
        engine::Screen::SetResolution(1280, 720, false);
        engine::InputSystem::Install();
        input = &engine::Input::UseSource<engine::ScriptedInputSource>();
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    /// A widget rectangle with an image, placed by its anchors, pivot, position and size.
    engine::Ref<engine::RectTransform> Widget(const std::string& pName, engine::Vector2 pPosition, engine::Vector2 pSize,
                                              const engine::Ref<engine::Transform>& pParent = {})
    {
        // An empty parent means the canvas. Later siblings lie on top, so the order of calls
        // matters to hit tests.
        engine::Ref<engine::GameObject> go =
            engine::GameObject::Create(pName, pParent ? pParent : canvas->transform());
        auto rt = go->AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at the bottom-left, the position is that corner within
        // the parent and the size delta is the full size.
        rt->SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 0));
        rt->SetPivot(engine::Vector2(0, 0));
        rt->SetSizeDelta(pSize);
        rt->SetAnchoredPosition(pPosition);
        go->AddComponent<engine::Image>();
        return rt;
    }
};
} // namespace uitest
