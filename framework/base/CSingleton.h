#pragma once

#include "framework/base/CSingletonAttribute.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TypeName.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace TolvarEngine
{

/// Raised by CSingleton<T>::Instance when the type's template cannot be found.
class CSingletonTemplateMissing : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One scene component per type T (T derives from CSingleton<T>). The first read of Instance finds it in the
/// loaded scenes, else instantiates the template named by T's CSingletonAttribute, else adds it to a new
/// scene object; Init runs once per creation. Main thread only.
template <class T> class CSingleton : public engine::Behaviour
{
public:
    /// True from a creation until the registered instance is destroyed.
    static inline bool instantiated = false;
    /// True once the application-quit step has run: nothing is created any more.
    static inline bool destroyed = false;

    /// Finds or creates the instance; null when creation was refused or after quitting. Throws
    /// CSingletonTemplateMissing (and logs it) on every read while the type's template is missing.
    static engine::Ref<T> Instance()
    {
        Create();
        return _instance;
    }

    /// True when no live instance is registered.
    static bool IsNull() { return !_instance; }

    /// The singleton's own set-up, run once per creation.
    virtual void Init() {}

    /// Overrides must call this first.
    void Awake() override
    {
        if (!_instance)
        {
            Create();
            if (IsPersistent()) engine::Object::DontDestroyOnLoad(gameObject());
            return;
        }
        if (IsPersistent()) engine::Object::DontDestroyOnLoad(gameObject());
        if (_instance.GetUnchecked() != static_cast<T*>(this)) engine::Object::Destroy(gameObject());
    }

    /// Overrides must call this.
    void OnDestroy() override
    {
        if (_instance.GetUnchecked() == static_cast<T*>(this))
        {
            _instance = nullptr;
            instantiated = false;
        }
    }

    /// Overrides must call this.
    void OnApplicationQuit() override { destroyed = true; }

protected:
    CSingleton() = default;
    CSingleton(const CSingleton&) = default;

private:
    static bool IsPersistent()
    {
        if constexpr (HasSingletonAttribute<T>)
            return T::SingletonAttribute().Persistant();
        else
            return false;
    }

    static bool IsBanned(const CSingletonAttribute& pAttribute, const engine::Scene& pScene)
    {
        const auto& indexes = pAttribute.BanedSceneIndexes();
        const auto& names = pAttribute.BanedSceneNames();
        return (indexes &&
                std::find(indexes->begin(), indexes->end(), pScene.buildIndex()) != indexes->end()) ||
               (names && std::find(names->begin(), names->end(), pScene.name()) != names->end());
    }

    static void Create()
    {
        if (destroyed || instantiated) return;
        // A refusal in a banned scene holds for that scene load only.
        if (refusedScene && *refusedScene == engine::SceneManager::GetActiveScene()) return;
        refusedScene.reset();

        std::vector<engine::Ref<T>> found = engine::Object::FindObjectsOfType<T>();
        // One placed in the scene on a disabled component or an inactive object is still the scene's
        // singleton: taking it avoids a twin made from nothing.
        if (found.empty()) found = engine::Object::FindObjectsOfType<T>(true);
        if (!found.empty())
        {
            if (found.size() > 1)
            {
                engine::log::Warning("There is more than one instance of Singleton of type \"" +
                                     engine::FullTypeName<T>() +
                                     "\". Keeping the first one. Destroying the others.");
                for (std::size_t i = 1; i < found.size(); ++i)
                    engine::Object::Destroy(found[i]->gameObject());
            }
            _instance = found.front();
            _instance->gameObject()->SetActive(true);
            instantiated = true;
            destroyed = false;
            _instance->Init();
            return;
        }

        std::optional<CSingletonAttribute> attribute;
        if constexpr (HasSingletonAttribute<T>) attribute.emplace(T::SingletonAttribute());
        instantiated = true;
        destroyed = false;

        engine::Ref<engine::GameObject> object;
        if (!attribute || attribute->Name().empty())
            object = engine::GameObject::Create();
        else
        {
            const engine::Scene active = engine::SceneManager::GetActiveScene();
            if (IsBanned(*attribute, active))
            {
                engine::log::Error("Pokoušíš se vyrobit singleton v zabanované scéně. Vytváření ruším!");
                instantiated = false;
                refusedScene = active;
                return;
            }
            const engine::Ref<engine::GameObject> original = engine::Templates::Load(attribute->Name());
            if (!original)
            {
                // Not remembered: every read fails loudly again and looks for the template anew.
                instantiated = false;
                const std::string message = "Singleton template \"" + attribute->Name() + "\" of type " +
                                            engine::FullTypeName<T>() + " does not exist";
                engine::log::Error(message);
                throw CSingletonTemplateMissing(message);
            }
            object = engine::Object::Instantiate(original);
        }

        const bool persistent = attribute && attribute->Persistant();
        object->SetName((persistent ? "#(SP) " : "#(S) ") + engine::TypeName<T>());
        if (!_instance)
        {
            engine::Ref<T> component = object->GetComponent<T>();
            if (!component) component = object->AddComponent<T>();
            _instance = component;
        }
        _instance->Init();
    }

    static inline engine::Ref<T> _instance;
    static inline std::optional<engine::Scene> refusedScene;
};

} // namespace TolvarEngine
