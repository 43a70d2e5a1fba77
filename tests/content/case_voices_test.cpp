// Voices are generated files: a case without any plays silent, while a case with voices still
// has every subpoena phrase's clip checked, so a misspelt name is found.
#include <gtest/gtest.h>

#include <vector>

#include "content/scenario.h"
#include "platform/audio/audio_clip.h"
#include "platform/store/errors.h"

namespace verdict {
namespace {

Scenario CaseWithSubpoena() {
    const auto json = ReadScenariosFile(
        R"({"scenarios":[{"subpoenaButtons":{"greenButton":[{"text":"a","audioName":"g0"}],
                                             "redButton":[{"text":"b","audioName":"r0"}]}}]})",
        "scenarios/t1.json");
    Scenario scenario;
    CopyCaseContent(json.scenarios[0], scenario);
    return scenario;
}

ClipRef Silent(std::string name) {
    return engine::AudioClip::FromSamples(std::move(name), std::vector<float>(10, 0.f), 1000);
}

TEST(CaseVoices, ACaseWithoutAnyVoicesPassesAndOneWithVoicesNeedsEveryPhrasesClip) {
    Scenario silent = CaseWithSubpoena();
    BindVoiceClips(silent, "scenarios/t1.json");
    EXPECT_NO_THROW(CheckCaseContent(silent, "scenarios/t1.json"));

    Scenario voiced = CaseWithSubpoena();
    voiced.audios = {Silent("g0")};
    BindVoiceClips(voiced, "scenarios/t1.json");
    try {
        CheckCaseContent(voiced, "scenarios/t1.json");
        ADD_FAILURE() << "the red phrase's clip is missing";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("redButton[0].audioName"), std::string::npos) << e.what();
    }
    voiced.audios.push_back(Silent("r0"));
    voiced.audioDict.clear();
    BindVoiceClips(voiced, "scenarios/t1.json");
    EXPECT_NO_THROW(CheckCaseContent(voiced, "scenarios/t1.json"));
}

}  // namespace
}  // namespace verdict
