// A case file as the scenario manager reads it: the records, the copy into the case, its checks.
#include "content/scenario.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    verdict::fuzz::Read([&] {
        const auto file = verdict::ReadScenariosFile(verdict::fuzz::Text(data, size), "scenarios/s1.json");
        for (const auto& json : file.scenarios) {
            verdict::Scenario scenario;
            verdict::CopyCaseContent(json, scenario);
            verdict::CheckCaseContent(scenario, "scenarios/s1.json");
        }
    });
    return 0;
}
