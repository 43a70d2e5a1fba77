// Localization costs: a translated lookup with the shipped English file (target: <= 2 us, it
// runs for every line and label shown) and a miss, which builds a stack trace and an analytics
// event (expected to be far slower; misses are reported on every call).

#include <benchmark/benchmark.h>

#include "localization/english_key.h"
#include "localization/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/store/resources.h"
#include "platform/system/system_info.h"

namespace {

// The real manager on the shipped data, English device.
class ShippedManager {
public:
    ShippedManager()
        : resources_(VERDICT_DATA_DIR),
          device_(engine::LocaleInfo{"en", "US", engine::SystemLanguage::English}) {
        engine::SetResources(&resources_);
        engine::SystemInfo::current = &device_;
        engine::GameObject* object = engine::GameObject::Create("Localization");
        object->SetActive(false);
        manager_ = &object->AddComponent<verdict::LocalizationManager>();
        manager_->_localizationConfig = verdict::LocalizationConfig::Defaults();
        object->SetActive(true);
    }
    ~ShippedManager() {
        engine::SystemInfo::current = nullptr;
        engine::SetResources(nullptr);
    }
    verdict::LocalizationManager& get() { return *manager_; }

private:
    engine::Engine engine_;
    engine::TextResources resources_;
    engine::SystemInfo device_;
    verdict::LocalizationManager* manager_ = nullptr;
};

void BM_NormaliseEnglishKey(benchmark::State& state) {
    const std::string text =
        "  The police arrested the ice cream man. He drove down Daisy Lane at midnight.\n";
    for (auto _ : state) benchmark::DoNotOptimize(verdict::NormaliseEnglishKey(text));
}
BENCHMARK(BM_NormaliseEnglishKey);

void BM_LookupTranslated(benchmark::State& state) {
    ShippedManager shipped;
    const std::string text = "Good morning, Judge! Big case today. Somebody kidnapped a garden gnome.";
    for (auto _ : state)
        benchmark::DoNotOptimize(shipped.get().GetLocalizedValueByEnglishTextAsKey(text, nullptr));
}
BENCHMARK(BM_LookupTranslated);

void BM_LookupMissed(benchmark::State& state) {
    ShippedManager shipped;
    const std::string text = "A text nobody wrote down";
    for (auto _ : state)
        benchmark::DoNotOptimize(shipped.get().GetLocalizedValueByEnglishTextAsKey(text, nullptr));
}
BENCHMARK(BM_LookupMissed)->Iterations(2000);

}  // namespace
