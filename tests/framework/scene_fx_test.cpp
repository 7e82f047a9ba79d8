/*
 * Drives the screen fade, the material preloader and the asset loader through small scenes frame
 * by frame, then reads back what the null renderer recorded. Fade alpha runs opposite to the
 * overlay: 1 is clear and draws nothing, 0 is black and draws an opaque texture. Starting a fade
 * takes its first step inside the call, so expected step counts include it. The time scale and the
 * renderer's frame counter are global, so the first is put back after use and the second is
 * compared with an earlier reading.
 */
#include "framework/scene_fx/CAssetGPULoader.h"
#include "framework/scene_fx/CMaterialPreloaderBase.h"
#include "framework/scene_fx/CSceneFadeOutSingleton.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TolvarEngine;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace
{
using Fade = CSceneFadeOutSingleton;

// A 60 fps run with the fade made and its timer ticking.
struct FadeRun
{
    // The fixed step makes fade lengths countable: 0.4 s is 24 steps of 1/60 s, each worth 1/24 of
    // the alpha range.
    engine::TestRunner runner{1.0f / 60.0f};
    Ref<Fade> fade;

    FadeRun()
    {
        // The scene comes first, so that the fade is created while a scene is running; the two
        // frames afterwards let it start up before a test counts steps.
        runner.LoadScene([] {}, "Menu");
        fade = Fade::Instance();
        runner.RunFrames(2);
    }
    // Frames until pDone holds, the start frame counting as the first step.
    int StepsUntil(const std::function<bool()>& pDone, int pMax = 1000)
    {
        // Starts at 1 because the call that began the fade has already taken a step.
        int steps = 1;
        // The limit stops a fade that never finishes from hanging the test; pMax is returned then,
        // and the caller's count check fails.
        while (!pDone() && steps < pMax)
        {
            runner.Step();
            ++steps;
        }
        return steps;
    }
};

const std::vector<engine::GuiTextureCommand>& Overlay()
{
    // Refers to the most recently rendered frame, so a change to the fade shows here only after
    // another step.
    return engine::NullRenderer::Instance().lastFrame().gui;
}
} // namespace

TEST(SceneFade, DarkeningTakes23StepsAt60FpsThenCallsBackOnce)
{
    FadeRun run;
    EXPECT_EQ(run.fade->alpha(), 1.0f);
    EXPECT_TRUE(Overlay().empty()); // clear: nothing drawn
    ASSERT_TRUE(run.fade->fadeTexture());
    EXPECT_EQ(run.fade->fadeTexture()->GetPixel(0, 0), engine::Color(0, 0, 0, 1));

    int done = 0;
    run.fade->StartScenePlay(0.4f, [&] { ++done; });
    // After 22 steps 2/24 of the alpha range is left, after 23 only 1/24. The fade treats that
    // remainder as finished and lands on exactly 0, one step before the 24 that plain division
    // gives.
    EXPECT_EQ(run.StepsUntil([&] { return done > 0; }), 23);
    EXPECT_EQ(run.fade->alpha(), 0.0f);
    EXPECT_TRUE(run.fade->IsCompleted());
    // Extra frames after completion show that the callback is not repeated and that the black
    // overlay stays up until Reset.
    run.runner.RunFrames(5);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(Overlay().size(), 1u);
    EXPECT_EQ(Overlay()[0].tint, engine::Color(1, 1, 1, 1)); // opaque black over the screen
    EXPECT_EQ(Overlay()[0].depth, -100);
    EXPECT_EQ(Overlay()[0].position.width, 1280.0f);

    run.fade->Reset();
    run.runner.Step();
    EXPECT_EQ(run.fade->alpha(), 1.0f);
    EXPECT_TRUE(Overlay().empty());
}

TEST(SceneFade, HalfwayTheOverlayIsHalfOpaque)
{
    FadeRun run;
    run.fade->StartScenePlay(1.0f, nullptr);
    // The start call is step 1 and these frames are steps 2 to 30, so 30/60 s of a 1 s fade has
    // passed and alpha is 1 - 0.5.
    run.runner.RunFrames(29); // 30 steps of 1/60 s
    ASSERT_EQ(Overlay().size(), 1u);
    EXPECT_NEAR(Overlay()[0].tint.a, 0.5f, 1e-3f);
    EXPECT_NEAR(run.fade->alpha(), 0.5f, 1e-3f);
}

TEST(SceneFade, ScaledTimeHonoursTheDuration)
{
    struct Case
    {
        float timeScale;
        int steps;
    };
    // At half speed each frame advances scaled time by 1/120 s, so a step is worth 1/48 and the
    // fade needs 46 frames instead of 23.
    for (const Case c : {Case{1.0f, 23}, Case{0.5f, 46}})
    {
        FadeRun run;
        engine::Time::SetTimeScale(c.timeScale);
        // The fade steps as soon as it is started, so one frame runs under the new scale
        // beforehand.
        run.runner.Step();
        int done = 0;
        run.fade->StartScenePlay(0.4f, true, [&] { ++done; });
        EXPECT_EQ(run.StepsUntil([&] { return done > 0; }), c.steps) << c.timeScale;
        // The scale is global and would otherwise slow down the tests that follow.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST(SceneFade, ANewFadeTakesOverFromTheRunningOne)
{
    FadeRun run;
    int first = 0, second = 0;
    run.fade->StartScenePlay(0.4f, [&] { ++first; });
    run.runner.RunFrames(5);
    const float alpha = run.fade->alpha();
    run.fade->StartScenePlay(0.4f, [&] { ++second; });
    // Darkening from where the first one was, at the normal speed, calling back only the new action.
    EXPECT_EQ(run.StepsUntil([&] { return second > 0; }), 23 - 6);
    EXPECT_LT(run.fade->alpha(), alpha);
    run.runner.RunFrames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(SceneFade, ClearingStartsFromBlackOnlyWhileAFadeIsActive)
{
    FadeRun run;
    int done = 0;
    // Nothing active: alpha stays 1 and the fade finishes in its first step.
    run.fade->StartSceneEnd(0.4f, [&] { ++done; });
    // No frame has run since the call, so the callback came from inside StartSceneEnd itself.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(run.fade->alpha(), 1.0f);

    run.fade->StartScenePlay(0.4f, nullptr);
    run.runner.RunFrames(3);
    // Four darkening steps have brought alpha to only about 0.83, yet clearing jumps to black
    // first and its own first step then gives 1/24, about 0.04.
    run.fade->StartSceneEnd(0.4f, [&] { ++done; });
    EXPECT_GT(run.fade->alpha(), 0.0f);
    EXPECT_LT(run.fade->alpha(), 0.1f); // from black, one step in
    EXPECT_EQ(run.StepsUntil([&] { return done == 2; }), 23);
    EXPECT_EQ(run.fade->alpha(), 1.0f);
}

TEST(SceneFade, NewChapterRunsItsActionOnceAtBlackAndCallsBackWhenClear)
{
    FadeRun run;
    std::vector<float> chapterAt, doneAt;
    // The second argument is the callback for the end of the whole sequence and the third is the
    // action run at black. Both record alpha, which shows when each ran and how often.
    run.fade->StartSceneNewChapter(
        0.4f, [&] { doneAt.push_back(run.fade->alpha()); }, [&] { chapterAt.push_back(run.fade->alpha()); });
    // Darkening and clearing take about 23 steps each, so 100 frames leave plenty of room for an
    // unwanted second call to show up.
    run.runner.RunFrames(100);
    EXPECT_EQ(chapterAt, std::vector<float>{0.0f});
    EXPECT_EQ(doneAt, std::vector<float>{1.0f});
}

TEST(SceneFade, RememberedSceneLoadsOnceAfterTheCallback)
{
    FadeRun run;
    int gameLoads = 0;
    engine::SceneManager::RegisterScene("Game", [&] { ++gameLoads; });
    std::string sceneAtCallback;
    // The scene name is stored before the fade starts; the load itself waits until the fade is
    // black and its callback has returned.
    run.fade->LoadSceneInEnd("Game");
    run.fade->StartScenePlay(0.4f, [&] { sceneAtCallback = engine::SceneManager::GetActiveScene().name(); });
    run.runner.RunFrames(40);
    EXPECT_EQ(sceneAtCallback, "Menu");
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    // The fade lives on and has forgotten the scene.
    ASSERT_TRUE(run.fade);
    // A second complete fade would load the scene again if the name were still stored.
    run.fade->StartSceneEnd(0.4f, nullptr);
    run.runner.RunFrames(40);
    EXPECT_EQ(gameLoads, 1);
}

TEST(SceneFade, FadeToBlackDarkensAndFadeToClearClears)
{
    FadeRun run;
    struct Case
    {
        float start;
        bool toBlack;
        float value;
        float result;
    };
    const Case cases[] = {
        {0.5f, true, 2, 0}, {0.5f, false, 2, 1}, {0.5f, true, 0.25f, 0.25f}, {0.5f, false, 0.25f, 0.75f}};
    for (const Case& c : cases)
    {
        run.fade->Reset();
        // Reset puts alpha at 1, so darkening by 1 - start gives the wanted starting value.
        run.fade->FadeToBlack(1.0f - c.start);
        ASSERT_FLOAT_EQ(run.fade->alpha(), c.start);
        // The amounts are relative and the result is held within 0 to 1: from 0.5, darkening by
        // 0.25 gives 0.25, while darkening by 2 stops at 0.
        c.toBlack ? run.fade->FadeToBlack(c.value) : run.fade->FadeToClear(c.value);
        EXPECT_FLOAT_EQ(run.fade->alpha(), c.result);
    }
}

namespace
{
class TestPreloader : public CMaterialPreloaderBase
{
};

class TestObserver : public CMaterialPreloadObserverBase
{
public:
    engine::Ref<CMaterialPreloaderBase> preloader;

protected:
    engine::Ref<CMaterialPreloaderBase> GetPreloader() override { return preloader; }
};

std::shared_ptr<engine::Material> MaterialNamed(const std::string& pName)
{
    // The tests compare these materials by pointer, so each call makes a distinct one even when
    // names match.
    auto material = std::make_shared<engine::Material>("Unlit/Texture");
    material->name = pName;
    return material;
}
} // namespace

TEST(MaterialPreloader, ObserversRegisterOnceAndEveryMaterialIsDrawnOnAQuad)
{
    engine::TestRunner runner;
    Ref<TestPreloader> preloader;
    const auto rock = MaterialNamed("Rock"), grass = MaterialNamed("Grass"), spark = MaterialNamed("Spark");
    Ref<GameObject> effect;
    runner.LoadScene(
        [&]
        {
            auto holder = GameObject::Create("Holder");
            holder->transform()->SetPosition({0, -500, 0});
            // Starting inactive lets the later activeSelf check prove that TakeSnapshot switched
            // the holder on.
            holder->SetActive(false);
            preloader = GameObject::Create("Preloader")->AddComponent<TestPreloader>();
            preloader->preloadHolder = holder->transform();
            auto add = [&](const char* pName, const char* pGuid,
                           std::vector<std::shared_ptr<engine::Material>> pMaterials, bool pParticles,
                           float pDuration)
            {
                auto go = GameObject::Create(pName);
                auto observer = go->AddComponent<TestObserver>();
                // The observer's fields are filled in only after AddComponent returns, so
                // registration has to happen later than the component's creation.
                observer->preloader = preloader;
                observer->guid = pGuid;
                observer->materials = std::move(pMaterials);
                observer->isParticleSystem = pParticles;
                observer->maxParticleDuration = pDuration;
                return go;
            };
            add("Block", "a1", {rock, grass}, false, 0);
            add("BlockCopy", "a1", {spark}, false, 0);                // same guid: ignored
            add("Ground", "b2", {grass}, false, 0)->SetActive(false); // inactive ones count too
            effect = add("Sparks", "c3", {spark}, true, 0.5f);
        });
    runner.Step();
    preloader->TakeSnapshot();

    const std::vector<std::shared_ptr<engine::Material>> want = {rock, grass, spark};
    // Grass is used by two observers but is listed once, and the order follows first use.
    EXPECT_EQ(preloader->Materials(), want);
    ASSERT_EQ(preloader->ParticleSystems().size(), 1u);
    EXPECT_EQ(preloader->ParticleSystems()[0].SceneObject, effect);
    EXPECT_TRUE(preloader->preloadHolder->gameObject()->activeSelf());
    std::vector<std::shared_ptr<engine::Material>> drawn;
    // Passing true includes inactive children. The copied effect has no MeshRenderer, so only the
    // quads are collected.
    for (const auto& renderer : preloader->preloadHolder->GetComponentsInChildren<engine::MeshRenderer>(true))
        drawn.push_back(renderer->sharedMaterial());
    EXPECT_EQ(drawn, want);
    EXPECT_TRUE(preloader->preloadHolder->Find("Particles/Sparks(Clone)") ||
                preloader->preloadHolder->Find("Particles/Sparks"));

    // The snapshot is complete on the 15th frame after TakeSnapshot: not yet after 14, done after
    // one more, and the holder is switched off with it.
    runner.RunFrames(14);
    EXPECT_FALSE(preloader->SnapshotTaken());
    runner.Step();
    EXPECT_TRUE(preloader->SnapshotTaken());
    EXPECT_FALSE(preloader->preloadHolder->gameObject()->activeSelf());

    // After the snapshot registration is ignored.
    auto late = GameObject::Create("Late")->AddComponent<TestObserver>();
    late->preloader = preloader;
    late->guid = "d4";
    late->materials = {MaterialNamed("Late")};
    // Called by hand, so that a refusal can only come from the preloader having finished its
    // snapshot.
    late->Register();
    EXPECT_EQ(preloader->Materials().size(), 3u);

    // The effect copies go once the longest effect has played; the quads stay.
    runner.RunSeconds(0.6f);
    // The 0.6 s just run exceeds the 0.5 s maxParticleDuration of the only effect; the three
    // remaining children are the quads for rock, grass and spark.
    EXPECT_FALSE(preloader->preloadHolder->Find("Particles"));
    EXPECT_EQ(preloader->preloadHolder->childCount(), 3);
}

TEST(MaterialPreloader, WithoutEffectsTheEffectHolderGoesAtOnce)
{
    engine::TestRunner runner;
    Ref<TestPreloader> preloader;
    runner.LoadScene(
        [&]
        {
            preloader = GameObject::Create("Preloader")->AddComponent<TestPreloader>();
            preloader->preloadHolder = GameObject::Create("Holder")->transform();
        });
    runner.Step();
    preloader->TakeSnapshot();
    // With no effects there is no duration to wait for, so a single frame is enough.
    runner.Step();
    EXPECT_FALSE(preloader->preloadHolder->Find("Particles"));
}

TEST(AssetGpuLoader, RendersTheObjectOnceFromAboveIntoItsTexture)
{
    engine::TestRunner runner;
    Ref<CAssetGPULoader> loader;
    Ref<GameObject> model;
    runner.LoadScene(
        [&]
        {
            auto go = GameObject::Create("Loader");
            // The camera is added before the loader, which uses the one on its own object.
            go->AddComponent<engine::Camera>();
            loader = go->AddComponent<CAssetGPULoader>();
            model = GameObject::Create("Model");
            model->transform()->SetPosition({5, 1, -3});
            model->SetActive(false);
        });
    runner.Step();
    ASSERT_TRUE(loader->RenderTexture());
    EXPECT_EQ(loader->RenderTexture()->width(), 64);
    EXPECT_EQ(loader->RenderTexture()->depth(), 24);
    EXPECT_FALSE(loader->activeCamera()->enabled());

    // The renderer is shared by the tests, so only the difference in its count means anything. No
    // runner step follows, so the extra frame is rendered inside PreLoadObject.
    const auto framesBefore = engine::NullRenderer::Instance().frameCount();
    loader->PreLoadObject(model);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(engine::NullRenderer::Instance().frameCount(), framesBefore + 1);
    const auto& view = engine::NullRenderer::Instance().lastFrame().views.at(0);
    EXPECT_EQ(view.target, loader->RenderTexture());
    // The camera is placed 40 units above the model, 1 + 40 = 41, and looks straight down.
    EXPECT_EQ(loader->transform()->position(), Vector3(5, 41, -3));
    const Vector3 look = loader->transform()->forward();
    EXPECT_NEAR(look.y, -1.0f, 1e-5f);
    EXPECT_FALSE(loader->activeCamera()->targetTexture);
}
