/*
 * Answers questions about a scene by looking its handle up in SceneRuntime on each call, so a
 * Scene value holds no data that can go out of date; an unknown handle gives an empty name or -1.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneRuntime.h"

namespace engine
{
std::string Scene::name() const
{
    const auto* r = SceneRuntime::Get().FindScene(m_handle);
    return r ? r->name : std::string();
}

int Scene::buildIndex() const
{
    const auto* r = SceneRuntime::Get().FindScene(m_handle);
    return r ? r->buildIndex : -1;
}

bool Scene::isLoaded() const
{
    return SceneRuntime::Get().IsSceneLoaded(m_handle);
}

bool Scene::IsValid() const
{
    // Unloading keeps the scene's record, so this stays true for an unloaded scene while isLoaded
    // turns false.
    return SceneRuntime::Get().FindScene(m_handle) != nullptr;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const
{
    std::vector<Ref<GameObject>> out;
    // Destroyed objects leave null entries until the registry is compacted, hence the first test.
    for (const auto& go : SceneRuntime::Get().objects())
        if (go && go->scene().handle() == m_handle && !go->transform()->parentRaw() && !go->isTemplate())
        {
            Ref<GameObject> r(go.get());
            if (r) out.push_back(std::move(r));
        }
    return out;
}

int Scene::rootCount() const
{
    return static_cast<int>(GetRootGameObjects().size());
}
} // namespace engine
