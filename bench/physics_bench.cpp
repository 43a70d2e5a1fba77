// Physics costs per frame: a ray cast over a scene's colliders (target <= 20 us for 200) and a
// step with trigger contacts among them (target <= 150 us for 200 colliders, 50 bodies).

#include <benchmark/benchmark.h>

#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace engine;

// A grid of colliders (like a row of signature dashes and props) with some moving bodies.
void BuildScene(int colliders) {
    for (int i = 0; i < colliders; ++i) {
        GameObject* go = GameObject::Create("c");
        go->transform().localPosition = {float(i % 20) * 0.8f, float(i / 20) * 0.8f, 10};
        go->transform().SetLocalEulerAngles({0, float(i * 7 % 90), 0});
        auto& box = go->AddComponent<BoxCollider>();
        box.isTrigger = i % 2 == 0;
        if (i % 4 == 0) {
            auto& body = go->AddComponent<Rigidbody>();
            body.useGravity = false;
            body.velocity = {0.5f, 0, 0};
        }
    }
}

void BM_Raycast(benchmark::State& state) {
    Engine engine;
    BuildScene(int(state.range(0)));
    Physics& physics = engine.physics();
    float x = 0;
    for (auto _ : state) {
        x = x > 16 ? 0 : x + 0.3f;
        benchmark::DoNotOptimize(physics.Raycast({{x, 4, 0}, {0, 0, 1}}));
    }
}
BENCHMARK(BM_Raycast)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_StepWithTriggers(benchmark::State& state) {
    Engine engine;
    BuildScene(int(state.range(0)));
    Physics& physics = engine.physics();
    for (auto _ : state) physics.Step(1.f / 60);
}
BENCHMARK(BM_StepWithTriggers)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
