#pragma once
// The one scene loader of the process: loads a scene behind a mask with a loading bar, holding the new
// scene's activation until the load is ready, and tells the bus "Game_Loaded" once the new scene runs.
// Also sets up the screen once and counts frames per second.
#include "engine/platform/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class AsyncOperation;
class GameObject;
class Image;
class Text;
} // namespace engine

class LoadScene : public engine::Behaviour
{
public:
    static engine::Ref<LoadScene> Instance;

    /// The loading screen, hidden between loads.
    engine::Ref<engine::GameObject> loadMask;
    /// The loading bar (an image with a fill amount).
    engine::Ref<engine::Image> loadFill;
    /// Show the frame counter.
    bool fps = true;
    engine::Ref<engine::Text> fpsText;

    /// The first loader stays for the process; later ones remove themselves.
    void Awake() override;
    void Update() override;

    /// Loads pScene behind the mask, which stays at least 1.1 s + pDuration (scaled seconds).
    void Load(const std::string& pScene, float pDuration);

    /// The running load, for tests.
    const std::shared_ptr<engine::AsyncOperation>& async() const { return m_async; }

    /// The size a screen taller than 720 lines is set to: 720 lines, the width scaled and rounded up.
    static std::optional<engine::Resolution> ReducedResolution(int pWidth, int pHeight);

private:
    void Init();
    engine::Routine LoadRoutine(std::string pScene, float pDuration);
    void SetFill(float pAmount);

    std::shared_ptr<engine::AsyncOperation> m_async;
    float timer = 0.0f;
    int count = 0;
};
