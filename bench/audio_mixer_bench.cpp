// Mixing cost of the software mixer: one 60 Hz frame of 48 kHz stereo output for a number of playing sources
// (2D and 3D, resampled), reported per source-frame.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
void MixFrame(benchmark::State& pState)
{
    // Reset here and again at the end, so the sources of one run are not mixed into the next.
    engine::ResetForTests();
    const int sources = static_cast<int>(pState.range(0));
    // Two seconds of mono at 22050 Hz; the rate differs from the output's, so even the source with
    // pitch 1.0 has to be resampled.
    auto clip = engine::AudioClip::Create("noise", 22050 * 2, 1, 22050);
    std::vector<float> data(static_cast<std::size_t>(clip->samples()));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::sin(static_cast<float>(i) * 0.05f);
    clip->SetData(data, 0);
    engine::GameObject::Create("ears")->AddComponent<engine::AudioListener>();
    for (int i = 0; i < sources; ++i)
    {
        auto go = engine::GameObject::Create("speaker");
        go->transform()->SetPosition(engine::Vector3(static_cast<float>(i % 7), 0, static_cast<float>(i % 5)));
        auto source = go->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        // Nine pitches from 0.8 to 1.2.
        source->pitch = 0.8f + 0.05f * static_cast<float>(i % 9);
        // Even sources are 3D and odd ones 2D, so the run with one source measures a 3D source
        // alone.
        source->spatialBlend = i % 2 == 0 ? 1.0f : 0.0f;
        source->Play();
    }
    // 48000 / 60 = 800 sample frames of two channels.
    std::vector<float> out(800 * 2);
    for (auto _ : pState)
    {
        engine::AudioSystem::Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    // An item is one source for one sample frame: 16 sources make 12800 items per iteration.
    pState.SetItemsProcessed(pState.iterations() * sources * 800);
    pState.counters["sources"] = sources;
    engine::ResetForTests();
}
} // namespace

BENCHMARK(MixFrame)->Arg(1)->Arg(16)->Arg(64);
