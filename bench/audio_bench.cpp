// Audio model costs per frame: advancing and listing every voice of a busy scene
// (target: 64 sources with a one-shot each, Update + Voices <= 20 us).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace {

void BM_AudioFrame(benchmark::State& state) {
    engine::Engine e;
    auto clip = engine::AudioClip::FromSamples("crowd", std::vector<float>(44100, 0.f));
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
        source.SetClip(clip);
        source.loop = true;
        source.Play();
        source.PlayOneShot(clip);
    }
    for (auto _ : state) {
        e.audio().Update(1.f / 60.f);
        benchmark::DoNotOptimize(e.audio().Voices());
    }
}
BENCHMARK(BM_AudioFrame)->Arg(64);

}  // namespace
