/*
 * Fades the whole screen by moving one shared value, alphaValue, which OnGUI turns into the
 * opacity of a black overlay. The public Start methods choose the starting alpha and pass through
 * StartFade, which replaces the running routine; FadeRoutine then steps alpha once a frame until
 * the end is reached. It finishes by calling back and loading the remembered scene, if there is
 * one. activeValue stays true after a fade has finished and is cleared only by Reset, and the next
 * Start method reads it to pick its starting alpha.
 */
#include "framework/scene_fx/CSceneFadeOutSingleton.h"

#include "framework/debug/CDebug.h"
#include "framework/threading/CTimer.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"

namespace TolvarEngine
{

// One black pixel is enough, because OnGUI stretches it over the screen.
std::shared_ptr<engine::Texture2D> CSceneFadeOutSingleton::CreateTexture2D()
{
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, engine::Color(0, 0, 0, 1));
    texture->Apply();
    return texture;
}

void CSceneFadeOutSingleton::Init()
{
    fadeTextureValue = CreateTexture2D();
    // Real frame time comes from the framework's timer; have it ticking before the first fade.
    CTimer::Instance();
}

void CSceneFadeOutSingleton::OnEnable()
{
    engine::GUI::AddPass(this);
}

// The pass list was given this object in OnEnable, so it has to be taken out again here.
void CSceneFadeOutSingleton::OnDisable()
{
    engine::GUI::RemovePass(this);
}

void CSceneFadeOutSingleton::OnGUI()
{
    // Fully clear means nothing to draw. The exact comparison works because FadeRoutine and Reset
    // assign exactly 1.
    if (alphaValue == 1.0f) return;
    if (!fadeTextureValue)
    {
        CDebug::LogWarning("Not defined texture !! - nemuzeme pouzit fadeout/in");
        return;
    }
    // Blend the tint towards transparent black by alpha: with white the overlay's opacity is 1 - alpha.
    const float t = engine::Mathf::Clamp01(alphaValue);
    // All four channels are scaled by 1 - t: a white tint at alpha 0.25 becomes 0.75 throughout, a
    // overlay that is three quarters opaque.
    const engine::Color c = engine::GUI::color();
    engine::GUI::SetColor(engine::Color(c.r - c.r * t, c.g - c.g * t, c.b - c.b * t, c.a - c.a * t));
    engine::GUI::SetDepth(-100);
    engine::GUI::DrawTexture(engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                                          static_cast<float>(engine::Screen::height())),
                             fadeTextureValue);
}

void CSceneFadeOutSingleton::StartScenePlay(Action pFadeCompletedAction)
{
    StartScenePlay(fadeSpeed, std::move(pFadeCompletedAction));
}

void CSceneFadeOutSingleton::StartScenePlay(float pFadeSpeed, Action pFadeCompletedAction)
{
    StartScenePlay(pFadeSpeed, false, std::move(pFadeCompletedAction));
}

void CSceneFadeOutSingleton::StartScenePlay(float pFadeSpeed, bool pUseTimeScale, Action pFadeCompletedAction)
{
    // Starts from clear only when nothing is active. Otherwise the darkening goes on from the
    // current alpha, so taking over a half-done fade causes no jump.
    if (!activeValue) alphaValue = 1.0f;
    StartFade(EFadeType::startScene, pFadeSpeed, pUseTimeScale, std::move(pFadeCompletedAction), {});
}

void CSceneFadeOutSingleton::StartSceneEnd(Action pFadeCompletedAction)
{
    StartSceneEnd(fadeSpeed, std::move(pFadeCompletedAction));
}

void CSceneFadeOutSingleton::StartSceneEnd(float pFadeSpeed, Action pFadeCompletedAction)
{
    // Clearing is meant to follow a darkening: while one is active it starts from black.
    if (activeValue) alphaValue = 0.0f;
    StartFade(EFadeType::endScene, pFadeSpeed, false, std::move(pFadeCompletedAction), {});
}

void CSceneFadeOutSingleton::StartSceneNewChapter(Action pFadeCompletedAction, Action pActionChapterOne)
{
    StartSceneNewChapter(fadeSpeed, std::move(pFadeCompletedAction), std::move(pActionChapterOne));
}

void CSceneFadeOutSingleton::StartSceneNewChapter(float pFadeSpeed, Action pFadeCompletedAction,
                                                  Action pActionChapterOne)
{
    if (!activeValue) alphaValue = 1.0f;
    // An interrupted chapter fade may have left the phase at 1, which would skip the darkening.
    chapterProcess = 0;
    StartFade(EFadeType::newChapter, pFadeSpeed, false, std::move(pFadeCompletedAction),
              std::move(pActionChapterOne));
}

void CSceneFadeOutSingleton::StartFade(EFadeType pType, float pFadeSpeed, bool pUseTimeScale,
                                       Action pCompleted, Action pChapter)
{
    finalSceneCompleted = false;
    fadeTypeValue = pType;
    activeValue = true;
    // Two sequences stepping one alpha would fade twice as fast and call back twice.
    StopRoutine(running);
    running =
        StartRoutine(FadeRoutine(pFadeSpeed, pUseTimeScale, std::move(pCompleted), std::move(pChapter)));
}

engine::Routine CSceneFadeOutSingleton::FadeRoutine(float pFadeSpeed, bool pUseTimeScale, Action pCompleted,
                                                    Action pChapter)
{
    // Reset ends the loop through this flag; the routine then stops without calling back or
    // loading a scene.
    while (activeValue)
    {
        // The timer's frame time is the default, so a fade goes on while scaled time stands still.
        const float frameTime = pUseTimeScale ? engine::Time::deltaTime() : CTimer::Instance()->deltaTime();
        // A zero duration fades in one step.
        const float d = pFadeSpeed > 0.0f ? frameTime / pFadeSpeed : 1.0f;
        bool finished = false;
        // Worked out anew each frame, since a chapter fade changes direction when chapterProcess
        // becomes 1.
        const bool darkening = fadeTypeValue == EFadeType::startScene ||
                               (fadeTypeValue == EFadeType::newChapter && chapterProcess == 0);
        if (darkening)
        {
            // With a duration of 0.4 s and frames of 0.04 s, d is 0.1 and a full fade takes ten
            // steps.
            alphaValue = engine::Mathf::Clamp01(alphaValue - d);
            // The last 0.05 is skipped by snapping to the end value, so the finish does not hang
            // on rounding.
            if (alphaValue <= 0.05f)
            {
                alphaValue = 0.0f;
                if (fadeTypeValue == EFadeType::newChapter)
                {
                    // The phase moves on before the action is called. The action runs while alpha
                    // is 0, and clearing starts on the next frame.
                    chapterProcess = 1;
                    if (pChapter) pChapter();
                }
                else
                    finished = true;
            }
        }
        else
        {
            alphaValue = engine::Mathf::Clamp01(alphaValue + d);
            if (alphaValue >= 0.95f)
            {
                alphaValue = 1.0f;
                finished = true;
                if (fadeTypeValue == EFadeType::newChapter) chapterProcess = 0;
            }
        }
        if (finished)
        {
            finalSceneCompleted = true;
            // The handle is dropped before the callback, so a fade started from inside it does not
            // stop this routine, which still has the scene to load.
            running = {};
            if (pCompleted) pCompleted();
            // Read after the callback, so a scene name set by the callback is loaded at once.
            if (sceneName)
            {
                const std::string name = *sceneName;
                // Cleared before loading, so that the next fade does not load the same scene
                // again.
                sceneName.reset();
                engine::SceneManager::LoadScene(name);
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Marks a fade as active without starting a routine. A following StartScenePlay then keeps the
// current alpha, and StartSceneEnd starts from black.
void CSceneFadeOutSingleton::Prepare()
{
    finalSceneCompleted = false;
    activeValue = true;
}

void CSceneFadeOutSingleton::Reset()
{
    sceneName.reset();
    activeValue = false;
    finalSceneCompleted = false;
    alphaValue = 1.0f;
    chapterProcess = 0;
}

// Moves alpha by hand, without a routine or callback; a running fade carries on from the new
// value.
void CSceneFadeOutSingleton::FadeToBlack(float pValue)
{
    alphaValue = engine::Mathf::Clamp01(alphaValue - pValue);
}

void CSceneFadeOutSingleton::FadeToClear(float pValue)
{
    alphaValue = engine::Mathf::Clamp01(alphaValue + pValue);
}

} // namespace TolvarEngine
