// Driver costs on a scene the size of a busy case screen (about 1000 interface objects):
// a whole `tree` (target <= 5 ms), a `find` by text (<= 2 ms) and a `tap` by text including its
// two frames (<= 3 ms). QA scripts call these between most steps.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/driver/driver.h"
#include "platform/engine.h"
#include "platform/ui/widgets.h"

namespace {

using namespace engine;

GameObject* Box(const std::string& name, GameObject* parent, Rect r) {
    GameObject* go = GameObject::CreateUI(name, &parent->transform());
    RectTransform* rt = go->rectTransform();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
    return go;
}

// 50 panels of 6 buttons, each with an image and a label: 1 + 50 * (1 + 6 * 2) = 651 objects,
// plus a stack of 350 decorative images.
struct BusyScene {
    Engine engine;
    driver::Driver driver{engine, {}};

    BusyScene() {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->rectTransform()->Stretch();
        canvas->AddComponent<Canvas>();
        for (int p = 0; p < 50; ++p) {
            GameObject* panel = Box("Panel" + std::to_string(p), canvas, {0, 0, 1080, 1920});
            panel->SetActive(p == 49);  // one screen shows, the rest wait inactive
            for (int b = 0; b < 6; ++b) {
                GameObject* button =
                    Box("Button" + std::to_string(b), panel, {140, 200 + float(b) * 250.f, 800, 200});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
                Box("Label", button, {0, 0, 800, 200})->AddComponent<Text>().text =
                    "Choice " + std::to_string(p) + "." + std::to_string(b);
            }
        }
        GameObject* decor = Box("Decor", canvas, {0, 0, 1080, 100});
        for (int i = 0; i < 350; ++i)
            Box("Dot" + std::to_string(i), decor, {float(i) * 3.f, 0, 3, 3})->AddComponent<Image>();
        engine.Step();
    }
};

void BM_TreeOfEverything(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.driver.HandleLine(R"({"cmd":"tree"})"));
}
BENCHMARK(BM_TreeOfEverything)->Unit(benchmark::kMillisecond);

void BM_FindByText(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.driver.HandleLine(R"({"cmd":"find","text":"Choice 49.3"})"));
}
BENCHMARK(BM_FindByText)->Unit(benchmark::kMillisecond);

void BM_TapByText(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.driver.HandleLine(R"({"cmd":"tap","text":"Choice 49.3"})"));
}
BENCHMARK(BM_TapByText)->Unit(benchmark::kMillisecond);

}  // namespace
