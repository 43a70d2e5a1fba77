// Interface costs per press: building the draw list of a busy screen and hit-testing it
// (targets: 500 graphics in <= 250 us each, well inside a 16.7 ms frame).

#include <benchmark/benchmark.h>

#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"

namespace {

using namespace engine;

// Three canvases of nested panels, about the size of a shop screen over the in-level interface.
void BuildScreen(int graphics) {
    for (int c = 0; c < 3; ++c) {
        GameObject* canvas = GameObject::CreateUI("canvas" + std::to_string(c));
        canvas->rectTransform()->Stretch();
        canvas->AddComponent<Canvas>().sortingOrder = c;
        for (int p = 0; p < graphics / 3 / 10; ++p) {
            GameObject* panel = GameObject::CreateUI("panel", &canvas->transform());
            panel->rectTransform()->anchoredPosition = {float(p * 13 % 500) - 250, float(p * 29 % 900) - 450};
            panel->rectTransform()->sizeDelta = {400, 300};
            panel->AddComponent<Image>();
            for (int i = 0; i < 9; ++i) {
                GameObject* item = GameObject::CreateUI("item", &panel->transform());
                item->rectTransform()->anchoredPosition = {float(i * 30 - 120), float(i * 20 - 80)};
                item->AddComponent<Image>();
                if (i % 3 == 0) item->AddComponent<Button>();
            }
        }
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    BuildScreen(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BuildDrawList(engine.world()));
}
BENCHMARK(BM_BuildDrawList)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_TopHitAt(benchmark::State& state) {
    Engine engine;
    BuildScreen(int(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 37;
        benchmark::DoNotOptimize(engine.events().TopHitAt({x, 960}));
    }
}
BENCHMARK(BM_TopHitAt)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
