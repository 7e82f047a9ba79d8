/*
 * Keeps a list of named scene builders and turns load calls into requests for SceneRuntime, which
 * carries them out. A scene's build index is its position in that list, and loading by name is a
 * lookup followed by loading by index. Plain loads may run within the call when no frame is in
 * progress; async loads are left for the end of a frame and report back through a shared
 * AsyncOperation.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneRuntime.h"

#include <utility>
#include <vector>

namespace engine
{
namespace
{
struct Registered
{
    std::string name;
    SceneManager::Builder builder;
};

std::vector<Registered>& Registry()
{
    // Built on first use, so a RegisterScene call from a static initialiser in another source file
    // finds the list ready.
    static std::vector<Registered> scenes;
    return scenes;
}

int IndexOf(std::string_view pName)
{
    const auto& scenes = Registry();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == pName) return static_cast<int>(i);
    return -1;
}

bool MakeRequest(int pIndex, SceneRuntime::LoadRequest& pOut)
{
    const auto& scenes = Registry();
    if (pIndex < 0 || pIndex >= static_cast<int>(scenes.size())) return false;
    pOut.name = scenes[static_cast<std::size_t>(pIndex)].name;
    // The builder is copied into the request, so registering the name again does not change a load
    // that is already pending.
    pOut.builder = scenes[static_cast<std::size_t>(pIndex)].builder;
    pOut.buildIndex = pIndex;
    return true;
}
} // namespace

void SceneManager::RegisterScene(std::string pName, Builder pBuilder)
{
    const int index = IndexOf(pName);
    // Replacing a builder keeps its position: with "Menu" at 0 and "Game" at 1, registering "Menu"
    // again leaves both indices as they are.
    if (index >= 0)
        Registry()[static_cast<std::size_t>(index)].builder = std::move(pBuilder);
    else
        Registry().push_back({std::move(pName), std::move(pBuilder)});
}

bool SceneManager::IsRegistered(std::string_view pName)
{
    return IndexOf(pName) >= 0;
}

int SceneManager::sceneCountInBuildSettings()
{
    return static_cast<int>(Registry().size());
}

std::string SceneManager::SceneNameAt(int pBuildIndex)
{
    const auto& scenes = Registry();
    if (pBuildIndex < 0 || pBuildIndex >= static_cast<int>(scenes.size())) return {};
    return scenes[static_cast<std::size_t>(pBuildIndex)].name;
}

void SceneManager::LoadScene(std::string_view pName)
{
    const int index = IndexOf(pName);
    if (index < 0)
    {
        log::Error("Scene '" + std::string(pName) + "' is not registered; load ignored");
        return;
    }
    LoadScene(index);
}

void SceneManager::LoadScene(int pBuildIndex)
{
    SceneRuntime::LoadRequest request;
    if (!MakeRequest(pBuildIndex, request))
    {
        log::Error("No scene has build index " + std::to_string(pBuildIndex) + "; load ignored");
        return;
    }
    // True lets the load happen inside this call when no frame, load or build is in progress;
    // otherwise it waits as the pending request.
    SceneRuntime::Get().RequestLoad(std::move(request), true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view pName)
{
    const int index = IndexOf(pName);
    if (index < 0)
    {
        // An operation that never completes is safer for a loading screen than a null one.
        log::Error("Scene '" + std::string(pName) + "' is not registered; async load ignored");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int pBuildIndex)
{
    auto operation = std::make_shared<AsyncOperation>();
    SceneRuntime::LoadRequest request;
    if (!MakeRequest(pBuildIndex, request))
    {
        log::Error("No scene has build index " + std::to_string(pBuildIndex) + "; async load ignored");
        // Returned without a request behind it, so it stays at progress 0 and not done.
        return operation;
    }
    // Shared with the loader, which reads the activation flag from it and writes the progress to
    // it.
    request.operation = operation;
    // False defers the load even outside a frame, which leaves the caller time to hold activation
    // or subscribe to completed.
    SceneRuntime::Get().RequestLoad(std::move(request), false);
    return operation;
}

void SceneManager::LoadSceneFromBuilder(std::string pName, Builder pBuilder)
{
    // The name is not entered in the registry, so this call alone does not make the scene loadable
    // by name later.
    SceneRuntime::LoadRequest request;
    request.name = std::move(pName);
    request.builder = std::move(pBuilder);
    SceneRuntime::Get().RequestLoad(std::move(request), true);
}

Scene SceneManager::GetActiveScene()
{
    return Scene(SceneRuntime::Get().activeScene());
}
Scene SceneManager::GetPersistentScene()
{
    return Scene(SceneRuntime::kPersistentScene);
}
bool SceneManager::isLoadPending()
{
    return SceneRuntime::Get().loadPending();
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded()
{
    return SceneRuntime::Get().sceneLoaded;
}
Event<Scene>& SceneManager::sceneUnloaded()
{
    return SceneRuntime::Get().sceneUnloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged()
{
    return SceneRuntime::Get().activeSceneChanged;
}
} // namespace engine
