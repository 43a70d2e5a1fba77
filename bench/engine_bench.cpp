// The cost of the engine's frame as a scene grows, and of its routines.
//
// BM_Frame/N: N objects in small hierarchies, half of them with an updating component, N/2
// looping eased tweens on their transforms and N/2 routines that all wake every frame (on the
// next frame, on game time and on real time) and nudge their object. Target: 10k <= 0.5 ms, and
// 50k no more than 5 times the 10k figure (20k and 30k show the curve between).
//
// BM_SceneTeardown/N: unloading the BM_Frame scene (N objects, their tweens and routines), the
// destruction alone. Should grow linearly with N.
//
// BM_RoutineResume: 500 routines waking every frame among a number of sleeping ones; per_resume
// is the frame's routine pass divided by the routines that woke. Target with 10k sleepers:
// <= 25 ns.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/tween/tweens.h"

namespace {

using namespace engine;

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};

struct Owner : Component {};

// Wakes every frame, alternating between the three clocks a wait can read, and nudges its object.
Routine Wobble(Transform* t, int kind) {
    for (;;) {
        switch (kind) {
            case 0:
                co_await NextFrame{};
                break;
            case 1:
                co_await WaitSeconds{float(Clock::kFixedFrame)};
                break;
            default:
                co_await WaitRealtime{float(Clock::kFixedFrame)};
                break;
        }
        t->localPosition.x += 0.001f;
    }
}

Routine Sleep() {
    co_await WaitSeconds{1e6f};
}

Routine EveryFrame(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

// The frame benchmarks' scene: n objects in families of ten, half with an updating component, n/2
// looping eased tweens and n/2 routines.
void BuildFrameScene(int n) {
    std::vector<GameObject*> objects;
    objects.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // Families of ten: a root and nine children.
        Transform* parent = i % 10 ? &objects[size_t(i / 10 * 10)]->transform() : nullptr;
        GameObject* go = GameObject::Create("o" + std::to_string(i), parent);
        if (i % 2 == 0) go->AddComponent<Spinner>();
        objects.push_back(go);
    }
    for (int i = 0; i < n / 2; ++i) {
        Transform& t = objects[size_t(i) * 2 + 1]->transform();
        const float duration = 0.5f + float(i % 7) * 0.25f;
        DoLocalMove(t, {1, 2, 3}, duration).SetEase(Ease::InOutSine).SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    for (int i = 0; i < n / 2; ++i) {
        GameObject* go = objects[size_t(i) * 2];
        go->GetComponent<Spinner>()->StartCoroutine(Wobble(&go->transform(), i % 3));
    }
}

void BM_Frame(benchmark::State& state) {
    Engine engine;
    BuildFrameScene(int(state.range(0)));
    engine.Step(2);
    const uint64_t first = engine.clock().frameCount();
    for (auto _ : state) engine.Step();
    state.counters["objects"] = double(engine.world().objectCount());
    state.counters["tweens"] = double(engine.tweens().activeCount());
    state.counters["routines"] = double(engine.scheduler().runningCount());
    state.counters["frames"] = double(engine.clock().frameCount() - first);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(30000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_SceneTeardown(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        BuildFrameScene(int(state.range(0)));
        engine.Step();
        state.ResumeTiming();
        engine.world().DestroySceneObjectsNow();
        if (engine.world().objectCount() != 0) state.SkipWithError("objects left after the unload");
    }
}
BENCHMARK(BM_SceneTeardown)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_RoutineResume(benchmark::State& state) {
    Engine engine;
    auto& owner = GameObject::Create("owner")->AddComponent<Owner>();
    const int sleepers = int(state.range(0));
    constexpr int kAwake = 500;
    int count = 0;
    // Sleepers and wakers interleaved, as a scene's routines are.
    const int total = sleepers + kAwake, stride = total / kAwake;
    int wakers = 0;
    for (int i = 0; i < total; ++i) {
        if (i % stride == 0 && wakers < kAwake) {
            owner.StartCoroutine(EveryFrame(&count));
            ++wakers;
        } else {
            owner.StartCoroutine(Sleep());
        }
    }
    engine.Step();
    count = 0;
    for (auto _ : state) {
        engine.clock().BeginFrame(Clock::kFixedFrame);
        engine.scheduler().BeginFrame(engine.clock().Sample());
        engine.scheduler().ResumeAfterUpdate();
    }
    if (count != int(state.iterations()) * kAwake) state.SkipWithError("not every waking routine woke");
    state.counters["per_resume"] = benchmark::Counter(
        double(state.iterations()) * kAwake, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["routines"] = double(engine.scheduler().runningCount());
}
BENCHMARK(BM_RoutineResume)->Arg(0)->Arg(10000);

}  // namespace
