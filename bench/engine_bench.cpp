// The cost of the engine's frame and of its smallest steps.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/tween/tweens.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};

engine::Routine WaitLong() { co_await engine::WaitSeconds{1e6f}; }

engine::Routine EveryFrame(int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

// 1,000 objects (half with an updating component), 500 running tweens, 500 suspended routines.
void BM_HeadlessFrame(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        auto* go = engine::GameObject::Create("o" + std::to_string(i), i % 10 ? &objects[size_t(i / 10 * 10)]->transform() : nullptr);
        if (i % 2 == 0) go->AddComponent<Spinner>();
        objects.push_back(go);
    }
    auto& owner = objects[0]->AddComponent<Spinner>();
    for (int i = 0; i < 500; ++i) {
        engine::DoMove(objects[size_t(i)]->transform(), {1, 2, 3}, 1e6f);
        owner.StartCoroutine(WaitLong());
    }
    engine.Step();
    for (auto _ : state) engine.Step();
    state.counters["tweens"] = double(engine.tweens().activeCount());
    state.counters["routines"] = double(engine.scheduler().runningCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// One routine resumed per frame per routine: the frame's cost over the routines, minus an empty frame.
void BM_RoutineResume(benchmark::State& state) {
    engine::Engine engine;
    auto& owner = engine::GameObject::Create("owner")->AddComponent<Spinner>();
    int count = 0;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) owner.StartCoroutine(EveryFrame(&count));
    engine.Step();
    for (auto _ : state) engine.scheduler().ResumeAfterUpdate(), engine.clock().BeginFrame(1.0 / 60);
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_RoutineResume)->Arg(500);

}  // namespace
