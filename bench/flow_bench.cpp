// Start-up costs of the game: reading the shipped content, and a whole headless first boot
// from nothing to the first frame of the first case.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/app.h"
#include "content/records.h"
#include "content/scenario.h"
#include "localization/languages.h"
#include "platform/engine.h"
#include "platform/store/json_document.h"
#include "platform/store/temp_dir.h"
#include "platform/store/text_resources.h"

namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(VERDICT_SOURCE_DIR) / "data";

// Every scenarios file, the date and minor-verdict files and one localization file.
void BM_ReadShippedContent(benchmark::State& state) {
    engine::TextResources resources(kData);
    std::vector<std::string> cases;
    for (const auto& e : fs::directory_iterator(kData / "scenarios")) cases.push_back("scenarios/" + e.path().filename().string());
    for (auto _ : state) {
        for (const auto& name : cases) benchmark::DoNotOptimize(verdict::ReadScenariosFile(*resources.Load(name), name));
        benchmark::DoNotOptimize(
            engine::ParseJsonAs<verdict::DateLevelJson>(*resources.Load("dates/date_dialogs.json"), "dates"));
        benchmark::DoNotOptimize(
            engine::ParseJsonAs<verdict::VerdictLevelJson>(*resources.Load("dates/minor_verdicts.json"), "verdicts"));
        benchmark::DoNotOptimize(engine::ParseJson(*resources.Load("localization/localization_en.json"), "en"));
    }
    state.counters["case_files"] = double(cases.size());
}
BENCHMARK(BM_ReadShippedContent)->Unit(benchmark::kMillisecond);

// A fresh save, App start, frames until the first case scene has run its first frame.
void BM_FirstBootToFirstCase(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        engine::testing::TempDir save;
        verdict::AppOptions options;
        options.headless = true;
        options.dataDir = kData;
        options.saveDir = save.path();
        options.seed = 1;
        verdict::App app(options);
        if (app.Start()) state.SkipWithError("the game did not start");
        auto& engine = app.engine();
        while (engine.scenes().activeSceneName() != "s1" && engine.clock().frameCount() < 2000) app.Step();
        app.Step();  // the case scene's first frame
        frames = int64_t(engine.clock().frameCount());
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_FirstBootToFirstCase)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
