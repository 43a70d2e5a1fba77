// Start-up costs of the game: reading what the game loads, and a whole headless first boot from
// nothing to the first frame of the first case. The boot as a process (with the executable's own
// start and exit) is timed by scripts/time-boot.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/records.h"
#include "content/scenario.h"
#include "first_case.h"
#include "localization/languages.h"
#include "localization/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/store/json_reader.h"
#include "platform/store/resources.h"
#include "platform/store/text_resources.h"
#include "scenes/game_content.h"

namespace {

namespace fs = std::filesystem;
using verdict::bench::kShippedData;

// Every case file, the date and minor-verdict files, the language table, the English
// localization map as the manager builds it, and the voice clips of the first case.
void BM_ReadShippedContent(benchmark::State& state) {
    engine::Engine engine;
    engine::TextResources resources(kShippedData);
    engine::SetResources(&resources);
    std::vector<std::string> cases;
    for (const auto& e : fs::directory_iterator(kShippedData / "scenarios"))
        cases.push_back("scenarios/" + e.path().filename().string());
    engine::GameObject* holder = engine::GameObject::Create("Localization");
    holder->SetActive(false);  // not woken: the benchmark loads the map itself
    auto& localization = holder->AddComponent<verdict::LocalizationManager>();
    size_t voices = 0;
    for (auto _ : state) {
        for (const auto& name : cases)
            benchmark::DoNotOptimize(verdict::ReadScenariosFile(*resources.Load(name), name));
        benchmark::DoNotOptimize(
            engine::ParseJsonAs<verdict::DateLevelJson>(*resources.Load("dates/date_dialogs.json"), "dates"));
        benchmark::DoNotOptimize(engine::ParseJsonAs<verdict::VerdictLevelJson>(
            *resources.Load("dates/minor_verdicts.json"), "verdicts"));
        benchmark::DoNotOptimize(verdict::LoadLanguageTable());
        localization.LoadLocalizedTexts("localization_en");
        voices = verdict::LoadVoiceClips("s1").size();
    }
    engine::SetResources(nullptr);
    state.counters["case_files"] = double(cases.size());
    state.counters["voices"] = double(voices);
}
BENCHMARK(BM_ReadShippedContent)->Unit(benchmark::kMillisecond);

// A fresh save, App start, frames until the first case scene has run its first frame.
void BM_FirstBootToFirstCase(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        verdict::bench::FirstCase game;
        if (!game.Boot()) {
            state.SkipWithError("the game did not reach the first case");
            return;
        }
        frames = int64_t(game.app->engine().clock().frameCount());
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_FirstBootToFirstCase)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
