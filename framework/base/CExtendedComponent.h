#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeName.h"

#include <string>

namespace engine
{
class Animator;
class Camera;
class Collider;
class Renderer;
class Rigidbody;
class CharacterController;
class RectTransform;
class Image;
class Button;
class Toggle;
class Text;
class Canvas;
} // namespace engine

namespace TolvarEngine
{

/// The framework's base component: cached look-ups of the sibling components most scripts need, each
/// logging a developer message while the wanted component is missing, and the global quitting flag.
class CExtendedComponent : public engine::Behaviour
{
public:
    /// True once the application has started quitting; one flag for every component.
    static inline bool IsQuiting = false;

    /// The topmost transform of this component's hierarchy.
    const engine::Ref<engine::Transform>& root();
    /// This component's transform.
    const engine::Ref<engine::Transform>& trans();
    /// The owning scene object.
    const engine::Ref<engine::GameObject>& gObject();
    /// The sibling animation state machine.
    const engine::Ref<engine::Animator>& anim();
    const engine::Ref<engine::Camera>& camera();
    const engine::Ref<engine::Collider>& collider();
    const engine::Ref<engine::Renderer>& rend();
    const engine::Ref<engine::Rigidbody>& rigid();
    const engine::Ref<engine::CharacterController>& characterController();
    /// The transform, when it is a layout rectangle.
    const engine::Ref<engine::RectTransform>& rectTrans();
    const engine::Ref<engine::Image>& image();
    const engine::Ref<engine::Button>& button();
    const engine::Ref<engine::Toggle>& toggle();
    const engine::Ref<engine::Text>& text();
    const engine::Ref<engine::Canvas>& canvas();

    /// Sets IsQuiting; overrides must call it.
    void OnApplicationQuit() override;

protected:
    CExtendedComponent() = default;
    /// A copy looks its siblings up afresh.
    CExtendedComponent(const CExtendedComponent& pOther) : engine::Behaviour(pOther) {}

    /// Caches the look-up once it succeeds; logs the missing-component line on every failed try.
    template <class C, class F>
    const engine::Ref<C>& Cached(engine::Ref<C>& pCache, bool& pInited, bool pQuoted, F&& pLookUp)
    {
        if (pInited) return pCache;
        pCache = pLookUp();
        if (pCache)
            pInited = true;
        else
            LogMissing(engine::TypeName<C>(), pQuoted);
        return pCache;
    }

    /// Sibling component look-up (derived classes and interfaces count).
    template <class C>
    const engine::Ref<C>& CachedSibling(engine::Ref<C>& pCache, bool& pInited, bool pQuoted = false)
    {
        return Cached(pCache, pInited, pQuoted, [this] { return GetComponent<C>(); });
    }

private:
    void LogMissing(const std::string& pTypeName, bool pQuoted) const;

    engine::Ref<engine::Transform> rootComponent;
    bool rootInited = false;
    engine::Ref<engine::Transform> transformComponent;
    bool transInited = false;
    engine::Ref<engine::GameObject> gameObjectComponent;
    bool gameObjectInited = false;
    engine::Ref<engine::Animator> animComponent;
    bool animInited = false;
    engine::Ref<engine::Camera> cameraComponent;
    bool cameraInited = false;
    engine::Ref<engine::Collider> colliderComponent;
    bool colliderInited = false;
    engine::Ref<engine::Renderer> rendComponent;
    bool rendInited = false;
    engine::Ref<engine::Rigidbody> rigidComponent;
    bool rigidInited = false;
    engine::Ref<engine::CharacterController> characterControllerComponent;
    bool characterControllerInited = false;
    engine::Ref<engine::RectTransform> rectTransComponent;
    bool rectTransInited = false;
    engine::Ref<engine::Image> imageComponent;
    bool imageInited = false;
    engine::Ref<engine::Button> buttonComponent;
    bool buttonInited = false;
    engine::Ref<engine::Toggle> toggleComponent;
    bool toggleInited = false;
    engine::Ref<engine::Text> textComponent;
    bool textInited = false;
    engine::Ref<engine::Canvas> canvasComponent;
    bool canvasInited = false;
};

} // namespace TolvarEngine
