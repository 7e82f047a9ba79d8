#pragma once
// Scenes are builders registered by name; loading one replaces the current scene at the end of the frame.
#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
/// How a load treats the scenes already loaded (only Single is supported: the old scene goes).
enum class LoadSceneMode
{
    Single,
    Additive
};

/// Progress of LoadSceneAsync; shared between the caller and the loader.
class AsyncOperation
{
public:
    /// 0 until the load is prepared, 0.9 while activation is held, 1 when done.
    float progress() const { return m_progress; }
    bool isDone() const { return m_isDone; }
    /// While false the load stops at 0.9 and the old scene stays; set it to true to finish.
    bool allowSceneActivation() const { return m_allowSceneActivation; }
    void SetAllowSceneActivation(bool pAllow) { m_allowSceneActivation = pAllow; }
    /// Fires once, right after the new scene has been built and woken.
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    friend class SceneRuntime;
    float m_progress = 0.0f;
    bool m_isDone = false;
    bool m_allowSceneActivation = true;
};

class SceneManager
{
public:
    /// Creates the scene's objects, adds components, sets values and wires references.
    using Builder = std::function<void()>;

    /// Registers (or replaces) a scene; the build index is the registration order of new names.
    static void RegisterScene(std::string pName, Builder pBuilder);
    static bool IsRegistered(std::string_view pName);
    /// Number of registered scenes.
    static int sceneCountInBuildSettings();
    /// Name of the scene with this build index, empty when out of range.
    static std::string SceneNameAt(int pBuildIndex);

    /// Loads a scene at the end of the current frame (at once when called outside a frame). An unknown
    /// name is logged and ignored. The old scene's objects are destroyed; persistent ones stay.
    static void LoadScene(std::string_view pName);
    static void LoadScene(int pBuildIndex);
    /// Starts a load whose activation can be held with allowSceneActivation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view pName);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int pBuildIndex);
    /// Loads an unregistered scene from a builder (tests and tools), with the given name.
    static void LoadSceneFromBuilder(std::string pName, Builder pBuilder);

    /// The scene new objects go to and that GetActiveScene names.
    static Scene GetActiveScene();
    /// The scene of DontDestroyOnLoad objects.
    static Scene GetPersistentScene();
    /// True while a load was requested and has not happened yet.
    static bool isLoadPending();

    /// Fires after a scene was built, woken and enabled, before its first Start.
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    /// Fires after the old scene's objects were destroyed.
    static Event<Scene>& sceneUnloaded();
    /// Fires when the active scene changes (old, new).
    static Event<Scene, Scene>& activeSceneChanged();
};
} // namespace engine
