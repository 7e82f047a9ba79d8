/*
 * Loads scenes behind a mask, reduces a tall screen's resolution and shows a frame counter. Load
 * checks the scene and starts LoadRoutine, which fills the bar, loads with activation held, lets
 * the new scene in, then hides the mask and sends GAME_LOADED. The routine runs on this persistent
 * object, so it outlasts the scene being replaced.
 */
#include "sandbox/LoadScene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"

#include <cmath>

engine::Ref<LoadScene> LoadScene::Instance;

namespace
{
constexpr int kLines = 720;
} // namespace

void LoadScene::Awake()
{
    if (Instance && Instance.Get() != this)
    {
        // A later loader leaves before Init, so the screen is not set up again.
        Destroy(gameObject());
        return;
    }
    Init();
    Instance = engine::Ref<LoadScene>(this);
    DontDestroyOnLoad(gameObject());
}

std::optional<engine::Resolution> LoadScene::ReducedResolution(int pWidth, int pHeight)
{
    if (pHeight <= kLines) return std::nullopt;
    engine::Resolution r;
    r.height = kLines;
    // A 1366 x 768 screen gives 720 / 768 * 1366 = 1280.625, so 1281. The cast to double keeps the
    // integer division from yielding 0.
    r.width = static_cast<int>(std::ceil(static_cast<double>(kLines) / pHeight * pWidth));
    return r;
}

void LoadScene::Init()
{
    SetFill(0.0f);
    if (loadMask) loadMask->SetActive(false);
    if (fpsText) fpsText->gameObject()->SetActive(fps);
    if (auto reduced = ReducedResolution(engine::Screen::width(), engine::Screen::height()))
    {
        engine::Screen::SetResolution(reduced->width, reduced->height, true);
        // Set only together with a reduced resolution; a screen of 720 lines or fewer keeps its
        // frame rate setting.
        engine::Application::SetTargetFrameRate(
            engine::Application::platform() == engine::Platform::Android ? 60 : -1);
    }
}

void LoadScene::Update()
{
    if (!fps) return;
    ++count;
    timer += engine::Time::deltaTime();
    // Averages over at least 0.2 s, which also keeps the divisor above 0: 13 frames in 0.21 s show
    // as 62.
    if (timer >= 0.2f)
    {
        if (fpsText) fpsText->SetText(std::to_string(static_cast<int>(std::ceil(count / timer))));
        timer = 0.0f;
        count = 0;
    }
}

void LoadScene::SetFill(float pAmount)
{
    if (loadFill) loadFill->SetFillAmount(pAmount);
}

void LoadScene::Load(const std::string& pScene, float pDuration)
{
    // A missing scene would leave the mask up for ever: refuse it before anything shows.
    if (!engine::SceneManager::IsRegistered(pScene))
    {
        engine::log::Error("LoadScene: scene '" + pScene + "' does not exist");
        return;
    }
    engine::Resources::UnloadUnusedAssets();
    if (loadMask) loadMask->SetActive(true);
    StartRoutine(LoadRoutine(pScene, pDuration));
}

// The name is taken by value: the routine goes on after Load has returned, when a reference to the
// caller's string could dangle.
engine::Routine LoadScene::LoadRoutine(std::string pScene, float pDuration)
{
    SetFill(0.0f);
    co_await engine::Seconds{0.1f};

    if (pDuration > 0.0f && loadFill)
    {
        engine::Ref<engine::Image> fill = loadFill;
        engine::tween::Value(gameObject(), 0.0f, 1.0f, pDuration,
                             [fill](float pValue)
                             {
                                 if (fill) fill->SetFillAmount(pValue);
                             })
            .SetEase(engine::Ease::OutSine);
    }
    else
        SetFill(1.0f);
    m_async = engine::SceneManager::LoadSceneAsync(pScene);
    m_async->SetAllowSceneActivation(false);
    co_await engine::Seconds{1.0f};

    // Waits on progress rather than isDone, because activation is still held here.
    while (m_async->progress() < 0.9f)
        co_await engine::Seconds{0.1f};

    m_async->SetAllowSceneActivation(true);
    // The new scene replaces the old one at the end of this frame; its start steps run in the next, before
    // this routine resumes there.
    while (!m_async->isDone())
        co_await engine::NextFrame{};
    // Together with the waits of 0.1 s and 1 s above, a pDuration of 2 keeps the mask up for at
    // least 3.1 s.
    co_await engine::Seconds{pDuration};

    // Hidden before the send, because the subscribers run inside it and should start with the
    // scene in view.
    if (loadMask) loadMask->SetActive(false);
    GameMsg::Send(Msg::GAME_LOADED);
}
