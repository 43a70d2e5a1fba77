// Tween step cost: one frame's pass over 500 running tweens (target: at most ~20 ns per tween
// step). "per_tween" is the time of one tween's step; the getter/setter float tween is the
// reference case.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/engine.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

namespace {

using namespace engine;

constexpr int kTweens = 500;

void ReportPerTween(benchmark::State& state) {
    state.counters["per_tween"] = benchmark::Counter(
        double(state.iterations()) * kTweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Steps the manager alone, one 1/60 s frame per iteration; the tweens loop forever.
void RunFrames(benchmark::State& state, Engine& engine) {
    Clock clock;
    for (auto _ : state) {
        clock.BeginFrame(Clock::kFixedFrame);
        engine.tweens().Update(clock);
    }
    ReportPerTween(state);
}

void BM_FloatTweens(benchmark::State& state) {
    Engine engine;
    GameObject& owner = *GameObject::Create("owner");
    std::array<float, kTweens> values{};
    for (float& v : values)
        To(
            owner, [&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f)
            .SetLoops(kInfiniteLoops, LoopType::Yoyo);
    RunFrames(state, engine);
    benchmark::DoNotOptimize(values);
}
BENCHMARK(BM_FloatTweens);

// The usual float tween of the game: a widget field (fill amount, alpha, field of view), with
// its target's handle checked every step.
void BM_WidgetFloatTweens(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        Image& image = GameObject::CreateUI("bar")->AddComponent<Image>();
        DoFillAmount(image, 0.f, 1.f).SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_WidgetFloatTweens);

void BM_FreeValueTweensWithOnUpdate(benchmark::State& state) {
    Engine engine;
    GameObject& owner = *GameObject::Create("owner");
    std::array<float, kTweens> values{};
    int updates = 0;
    for (float& v : values)
        DoValue(owner, 0.f, 1.f, 1.f, [&v](float x) { v = x; })
            .SetLoops(kInfiniteLoops)
            .SetEase(Ease::InOutSine)
            .OnUpdate([&updates] { ++updates; });
    RunFrames(state, engine);
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_FreeValueTweensWithOnUpdate);

// Targeted tweens also check their target's handle every step.
void BM_TransformMoveTweens(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("box");
        DoLocalMove(go->transform(), {1, 2, 3}, 1.f).SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_TransformMoveTweens);

// Starting and completing: the cost a burst of short interface tweens pays outside the pass.
void BM_StartAndComplete(benchmark::State& state) {
    Engine engine;
    GameObject& owner = *GameObject::Create("owner");
    float v = 0;
    std::vector<Tween> batch(kTweens);
    Clock clock;
    for (auto _ : state) {
        for (Tween& t : batch) t = DoValue(owner, 0.f, 1.f, 1.f, [&v](float x) { v = x; });
        for (Tween& t : batch) t.Complete();
        clock.BeginFrame(Clock::kFixedFrame);
        engine.tweens().Update(clock);  // releases the slots
    }
    ReportPerTween(state);
    benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_StartAndComplete);

}  // namespace
