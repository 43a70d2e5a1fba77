// The real first case's headless frame: the "s1" scene the game builds on a first boot, a few
// seconds into its opening phase, stepped one 1/60 s frame at a time. The argument adds that many
// extra objects with one updating component each, to show how the frame grows with the scene.
// Target: <= 25 us with no extra objects.
#include <benchmark/benchmark.h>

#include <string>

#include "first_case.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace {

struct Idle : engine::Component {
    int frames = 0;
    void Update() override { ++frames; }
};

void BM_FirstCaseFrame(benchmark::State& state) {
    verdict::bench::FirstCase game;
    if (!game.Boot()) {
        state.SkipWithError("the game did not reach the first case");
        return;
    }
    engine::Engine& engine = game.app->engine();
    for (int64_t i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("extra" + std::to_string(i))->AddComponent<Idle>();
    game.app->Step(180);  // into the secretary's talk
    for (auto _ : state) engine.Step();
    state.counters["objects"] = double(engine.world().objectCount());
    state.counters["tweens"] = double(engine.tweens().activeCount());
    state.counters["routines"] = double(engine.scheduler().runningCount());
    if (engine.scenes().activeSceneName() != "s1") state.SkipWithError("the case scene was left");
}
BENCHMARK(BM_FirstCaseFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The main camera among many components: a lookup that must not grow with the scene.
void BM_MainCamera(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    for (int64_t i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("extra" + std::to_string(i))->AddComponent<Idle>();
    engine.Step();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::main());
    if (!engine::Camera::main()) state.SkipWithError("no main camera found");
}
BENCHMARK(BM_MainCamera)->Arg(10)->Arg(10000);

}  // namespace
