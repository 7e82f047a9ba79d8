#pragma once

#include "framework/base/CSingleton.h"

#include "engine/render/Gui.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Texture2D;
}

namespace TolvarEngine
{

/// A full-screen black overlay driven by alpha (1 clear, 0 black) with three fades: startScene darkens to
/// black, endScene clears from black, newChapter darkens, runs a chapter action while black and clears again.
/// Each calls back when done and may then load a remembered scene. One fade runs at a time: a new one takes
/// over from the running one. Kept across scene loads.
class CSceneFadeOutSingleton : public CSingleton<CSceneFadeOutSingleton>, public engine::IGuiPass
{
public:
    enum class EFadeType
    {
        startScene = 0,
        endScene = 1,
        newChapter = 2
    };
    using Action = std::function<void()>;

    static CSingletonAttribute SingletonAttribute() { return CSingletonAttribute(true); }

    /// Default duration of a full fade in seconds.
    static constexpr float C_DEFAULT_FADE_SPEED = 0.4f;
    /// Duration of a full fade used by the short overloads.
    float fadeSpeed = C_DEFAULT_FADE_SPEED;

    /// Makes the 1 x 1 black overlay texture.
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

    void StartScenePlay(Action pFadeCompletedAction);
    void StartScenePlay(float pFadeSpeed, Action pFadeCompletedAction);
    /// pUseTimeScale: steps by scaled frame time (the fade stops while the game is paused).
    void StartScenePlay(float pFadeSpeed, bool pUseTimeScale, Action pFadeCompletedAction);
    void StartSceneEnd(Action pFadeCompletedAction);
    void StartSceneEnd(float pFadeSpeed, Action pFadeCompletedAction);
    void StartSceneNewChapter(Action pFadeCompletedAction, Action pActionChapterOne);
    void StartSceneNewChapter(float pFadeSpeed, Action pFadeCompletedAction, Action pActionChapterOne);

    /// The scene to load when the running fade finishes.
    void LoadSceneInEnd(std::string pSceneName) { sceneName = std::move(pSceneName); }
    bool IsCompleted() const { return finalSceneCompleted; }
    void Prepare();
    void Reset();
    /// Darker by pValue (alpha down, clamped to 0..1).
    void FadeToBlack(float pValue);
    /// Clearer by pValue (alpha up, clamped to 0..1).
    void FadeToClear(float pValue);

    float alpha() const { return alphaValue; }
    bool active() const { return activeValue; }
    EFadeType fadeType() const { return fadeTypeValue; }
    const std::shared_ptr<engine::Texture2D>& fadeTexture() const { return fadeTextureValue; }
    /// 1 x 1 opaque black without mip levels.
    static std::shared_ptr<engine::Texture2D> CreateTexture2D();

private:
    void StartFade(EFadeType pType, float pFadeSpeed, bool pUseTimeScale, Action pCompleted, Action pChapter);
    engine::Routine FadeRoutine(float pFadeSpeed, bool pUseTimeScale, Action pCompleted, Action pChapter);

    EFadeType fadeTypeValue = EFadeType::startScene;
    bool activeValue = false;
    float alphaValue = 1.0f;
    std::shared_ptr<engine::Texture2D> fadeTextureValue;
    bool finalSceneCompleted = false;
    std::optional<std::string> sceneName;
    /// New-chapter phase: 0 darkening, 1 clearing.
    int chapterProcess = 0;
    engine::RoutineHandle running;
};

} // namespace TolvarEngine
