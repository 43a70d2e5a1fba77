// A case scene built from small test phases that end themselves, on a temporary save and data
// folder, so the sequencer's table, its end reports and its screens can be stepped headless.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "flow/controller.h"
#include "flow/group_handler.h"
#include "flow/scenario_manager.h"
#include "platform/engine.h"
#include "platform/sdk/house_ads.h"
#include "support/test_data.h"
#include "support/test_prefs.h"

namespace verdict::testing::sequencer {

// Records every phase that wakes; ends itself with the report it is given after `frames`.
class TestPhase : public engine::Component {
public:
    // Static because the sequencer creates the phases itself and tests hold no pointer to them. It
    // lasts across tests, so SetUp clears it.
    static inline std::vector<std::string> activated;
    std::string kind;
    // Selects which report the phase sends to the sequencer. None sends nothing, so the phase
    // simply stays.
    enum class End { Mission, Bonus, Special, Date, Fail, None } end = End::Mission;
    int frames = 2;

protected:
    void OnEnable() override {
        activated.push_back(kind);
        // The report comes from a coroutine some frames later, not from inside OnEnable, so the
        // sequencer has finished starting the phase before it is told that the phase has ended.
        StartCoroutine(Run(), "TestPhase " + kind);
    }

private:
    engine::Routine Run() {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        // Looked up after the wait, because the case scene and its manager may have gone in the
        // meantime; then the phase ends without a report.
        auto* m = ScenarioManager::_instance.get();
        if (!m) co_return;
        switch (end) {
            case End::Mission:
                m->MissionFinished();
                break;
            case End::Bonus:
                m->BonusMissionFinished();
                break;
            case End::Special:
                m->SpecialMissionFinished();
                break;
            case End::Date:
                m->DateLevelFinished("Test Date");
                break;
            case End::Fail:
                m->LevelFailed();
                break;
            case End::None:
                break;
        }
    }
};

// Stands in for the reward screen: hands straight back to the sequencer.
class TestReward : public engine::Component {
public:
    // Counts reward screens over the whole process, and is set back to 0 in SetUp.
    static inline int shown = 0;

protected:
    void Start() override {
        ++shown;
        // Goes on straight from Start, so a case runs through without a tap and without any
        // payment from this screen.
        if (auto* m = ScenarioManager::_instance.get()) m->FinishUIs();
    }
};

inline engine::PrefabRef MakeTestPhase(std::string kind, TestPhase::End end = TestPhase::End::Mission) {
    return std::make_shared<const engine::Prefab>(engine::Prefab{kind, [kind, end](engine::GameObject& root) {
                                                                     // kind and end are filled in after AddComponent
                                                                     // returns, so the phase depends on OnEnable running
                                                                     // later than this builder; otherwise it would record
                                                                     // an empty name.
                                                                     auto& p = root.AddComponent<TestPhase>();
                                                                     p.kind = kind;
                                                                     p.end = end;
                                                                 }});
}

// A scenarios file with or without evidence and a date conversation.
inline std::string TestCaseJson(bool evidence = true) {
    // The fragments carry their own trailing commas, so the text stays valid JSON with the
    // evidence block or without it.
    std::string json = R"({"scenarios":[{"secretary":{"dialog":[{"text":"Hello","locButton":-99}]},)"
                       R"("criminal":{"name":"Test","fullName":"Test Person"},)";
    if (evidence) json += R"("evidence":{"names":["knife","rope"]},)";
    return json + R"("court":{"dialog":[]}}]})";
}

// Fixture that boots the real controller into a bare lobby and registers a small scene for every
// case location. Play() loads one of them, the scene builder creates a ScenarioManager with test
// phases, and their reports drive the case until the lobby returns. Results are read from the
// static records, the prefs and the active scene.
struct CaseFixture : ::testing::Test {
    engine::Engine engine;
    verdict::testing::TestPrefs prefs;
    verdict::testing::TestData data;
    Controller* controller = nullptr;
    // Read when a case scene is built, so a test can still change it until it calls Play().
    TestPhase::End courtEnd = TestPhase::End::Mission;
    // Read in SetUp while the scenario files are written, so it must be set before SetUp runs;
    // later changes have no effect on the files.
    bool withEvidence = true;
    bool withPhases = true;
    std::vector<ClipRef> voices;               // what the case's voice folder holds
    std::vector<std::string> voiceFilesAsked;  // the case files whose voices were read

    engine::HouseAds& ads() { return static_cast<engine::HouseAds&>(engine.ads()); }

    // Prefs and content files come before the controller is created, because it reads its content
    // while booting.
    void SetUp() override {
        TestPhase::activated.clear();
        TestReward::shown = 0;
        GroupHandler::ResetToDefaults();
        GroupConstants{}.Apply();
        engine.ads().Setup();
        ads().SetInterstitialsEnabled(false);
        prefs->SetInt(prefs::kTotalLevelIndex, 1);
        prefs->SetInt(prefs::kTotalVipLevelIndex, 1);
        std::string dates = R"({"dateDialogs":[)", offenders = R"({"verdictCriminals":[)";
        // Six conversations, one for each of the six date phases registered below. The separator
        // goes before every entry except the first.
        for (int i = 0; i < 6; ++i)
            dates += std::string(i ? "," : "") + R"({"dialog":[{"text":"Hi","locButton":-99}]})";
        for (int i = 0; i < 12; ++i) offenders += std::string(i ? "," : "") + R"({"name":"Offender"})";
        data.Write("dates/date_dialogs.json", dates + "]}");
        data.Write("dates/minor_verdicts.json", offenders + "]}");
        prefs->SetInt(prefs::kFirstTime, 1);

        auto* root = engine::GameObject::Create("Controller");
        controller = &root->AddComponent<Controller>();
        controller->minorVerdictLevelObject = MakeTestPhase("minor", TestPhase::End::Bonus);
        for (int i = 0; i < 4; ++i) controller->minorVerdictLevelObjects.push_back(MakeTestPhase("offender"));
        for (int i = 0; i < 6; ++i)
            controller->dateLevelObjects.push_back(MakeTestPhase("date", TestPhase::End::Date));

        engine.scenes().Register("lobby", [] { engine::GameObject::Create("Lobby"); });
        for (const auto& location : CaseLocations()) {
            data.Write("scenarios/" + location + ".json", TestCaseJson(withEvidence));
            engine.scenes().Register(location, [this, location] { BuildCase(location); });
        }
        // Boot as the game does: the controller reads its content and opens the lobby.
        RunUntilScene("lobby", 600);
        // RunUntilScene gives up without reporting anything, so a boot that never reaches the
        // lobby has to be caught here.
        ASSERT_EQ(scene(), "lobby");
    }

    void TearDown() override {
        // These are statics that outlive the fixture; resetting them keeps one test's group
        // settings and handles out of the next.
        GroupHandler::ResetToDefaults();
        ScenarioManager::_instance.Reset();
        Controller::controllerInstance.Reset();
    }

    static const std::vector<std::string>& CaseLocations() {
        // Built once, on the first call, from the normal and the rewarded-video lists of that
        // moment. Later changes to the group settings do not alter it.
        static const std::vector<std::string> all = [] {
            auto v = GroupHandler::NormalLevelFunnel();
            for (const auto& s : GroupHandler::RvLevelFunnel()) v.push_back(s);
            return v;
        }();
        return all;
    }

    // Runs as the builder of a case scene, so each load gets a new manager with its slots filled
    // from the fixture's current fields.
    void BuildCase(const std::string& location) {
        auto& m = engine::GameObject::Create("Scenario Manager")->AddComponent<ScenarioManager>();
        m.scenarioJsonFile = "scenarios/" + location + ".json";
        // SetUp writes only the plain file, so this one exists only if a test adds it.
        m.alternativeScenarioJsonFile = "scenarios/" + location + "_alt.json";
        // Notes each request before answering it, which lets a test see which scenario file the
        // manager settled on.
        m.voiceClipsOf = [this](const std::string& file) {
            voiceFilesAsked.push_back(file);
            return voices;
        };
        engine::GameObject::Create("UI Manager");
        m.levelCompletedUITemplate = std::make_shared<const engine::Prefab>(
            engine::Prefab{"Reward", [](engine::GameObject& root) { root.AddComponent<TestReward>(); }});
        auto none = [](engine::GameObject&) {};
        // Leaves the phase slots and setups at their defaults, for tests of a case without phases;
        // the reward screen and the voices are already in place.
        if (!withPhases) return;
        m.subpoenaLevelObject = MakeTestPhase("subpoena");
        m.evidenceLevelObject = MakeTestPhase("evidence");
        m.lawyerLevelObject = MakeTestPhase("lawyer");
        m.courtLevelObject = MakeTestPhase("court", courtEnd);
        // One empty function for all four slots, since the test phases have none of the parts a
        // real setup would fill in.
        m.subpoenaSetup = m.evidenceSetup = m.lawyerSetup = m.courtSetup = none;
        m.minorVerdictInit = [](engine::GameObject&, const CriminalGroup&,
                                const std::vector<engine::PrefabRef>&) {};
        m.dateSetup = [](engine::GameObject&, const DialogEventC&) {};
    }

    // Loads a location at a phase and runs until the scene changes or `frames` pass.
    void Play(const std::string& location, int levelIndex, int frames = 2000) {
        // Stored before the load, as the sequencer picks its starting phase from the saved index.
        prefs->SetInt(prefs::kLevelIndex, levelIndex);
        controller->LoadScene(location);
        // First waits for the case scene and then for the lobby. Without the first wait, a lobby
        // that is still active would end the second one at once. Each wait has its own limit, so
        // the default allows up to 4000 frames in all.
        RunUntilScene(location, frames);
        RunUntilScene("lobby", frames);
    }
    void RunUntilScene(const std::string& scene, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Steps before it looks, so a load requested just before gets at least one frame to
            // begin.
            engine.Step();
            // The name alone is not enough: the scene must also have finished loading, or the
            // caller would go on in the middle of a change.
            if (engine.scenes().activeSceneName() == scene && !engine.scenes().loading()) return;
        }
    }
    std::string scene() const { return engine::Engine::current->scenes().activeSceneName(); }
};

}  // namespace verdict::testing::sequencer
