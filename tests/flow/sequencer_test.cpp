// The phase sequencer: which phases a case plays, the end reports and their counters, the
// rate-us rule, failing, skipping, broken content and a damaged phase index.
#include "case_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"

namespace verdict::testing::sequencer {
namespace {

using Phases = std::vector<std::string>;

// Adds nothing to the shared fixture; it gives the tests here their own suite name.
struct SequencerTest : CaseFixture {};

// The location decides what follows the court: a minor verdict, a date or nothing. Whatever the
// ending, the phase index returns to 0, the scenario index goes up by one and the special-case
// flag is set.
TEST_F(SequencerTest, ANormalCasePlaysItsPhasesAndEndsInTheLobby) {
    struct Case {
        const char* location;
        int from;
        Phases phases;
    };
    const Case cases[] = {
        {"s2", 0, {"subpoena", "evidence", "lawyer", "court", "minor"}},  // minor-verdict location
        {"s8", 0, {"subpoena", "evidence", "lawyer", "court"}},           // nothing after the court
        {"s1", 0, {"subpoena", "evidence", "lawyer", "court", "date"}},   // date location
        {"s8", 2, {"lawyer", "court"}},  // a case left at the lawyer resumes there
    };
    for (const auto& c : cases) {
        // The list of activated phases is static and the rows share one store, so both are put
        // back before each play; otherwise phases would pile up and the expected 4 would hold for
        // the first row alone.
        TestPhase::activated.clear();
        prefs->SetInt(prefs::kShouldSpecialCaseAppear, 0);
        prefs->SetInt(prefs::kScenarioIndex, 3);
        Play(c.location, c.from);
        EXPECT_EQ(TestPhase::activated, c.phases) << c.location;
        EXPECT_EQ(scene(), "lobby") << c.location;
        EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), 0) << c.location;
        EXPECT_EQ(prefs->GetInt(prefs::kScenarioIndex), 4) << c.location;
        EXPECT_EQ(prefs->GetInt(prefs::kShouldSpecialCaseAppear), 1) << c.location;
        EXPECT_EQ(prefs->GetInt(prefs::kPlayedStartLevel), 0) << c.location;
    }
}

// Counting is per phase, not per case: the four phases of s8 give four reward screens and take the
// total from 1 to 5.
TEST_F(SequencerTest, EveryFinishedPhaseShowsTheRewardScreenAndCountsAMission) {
    Play("s8", 0);
    EXPECT_EQ(TestReward::shown, 4);
    EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), 5);  // four missions completed
}

// The saved index 1 points at the evidence phase, which this file has no content for, so the first
// phase activated is the lawyer.
TEST_F(SequencerTest, ACaseWithoutEvidenceGoesFromSubpoenaStraightToTheLawyer) {
    data.Write("scenarios/s8.json", TestCaseJson(/*evidence=*/false));
    Play("s8", 1);
    EXPECT_EQ(TestPhase::activated, (Phases{"lawyer", "court"}));
}

// The shortened set is chosen per location: s1 is cut to two phases, while s13 still plays four
// under the same switch.
TEST_F(SequencerTest, ShortenedPlayKeepsOnlyTheLocationsPhases) {
    GroupHandler::FasterGameplayByRemovals = true;
    Play("s1", 0);  // keeps 0 and 3; no date although s1 is a date location
    EXPECT_EQ(TestPhase::activated, (Phases{"subpoena", "court"}));
    TestPhase::activated.clear();
    Play("s13", 0);
    EXPECT_EQ(TestPhase::activated, (Phases{"subpoena", "evidence", "lawyer", "court"}));
}

// The minor verdict moves from the end of the case to its front and is not played twice. The
// defaults are restored before Apply, so the constants applied here do not mix with switches left
// from elsewhere.
TEST_F(SequencerTest, JusticeLevelOpensAMinorVerdictLocationInsteadOfEndingIt) {
    GroupHandler::ResetToDefaults();
    GroupConstants justice;
    justice.startJusticeLevel = true;
    justice.Apply();
    prefs->SetInt(prefs::kPlayedStartLevel, 0);
    Play("s4", 0);
    EXPECT_EQ(TestPhase::activated, (Phases{"minor", "subpoena", "evidence", "lawyer", "court"}));
}

// Index 9 lies beyond the phases of the case. The case must begin at the subpoena and still run to
// the lobby, rather than wait for a phase that never comes.
TEST_F(SequencerTest, ADamagedPhaseIndexStartsTheCaseAgainInsteadOfHanging) {
    Play("s8", 9);
    EXPECT_EQ(TestPhase::activated.front(), "subpoena");
    EXPECT_EQ(scene(), "lobby");
}

TEST_F(SequencerTest, RateUsFollowsTheFirstFourthAndEighthMission) {
    // The log keeps earlier lines, so it is cleared before each part whose popups are looked for.
    engine::Log::Clear();
    Play("s8", 0);  // missions 1..4 complete
    std::vector<uint64_t> asked;
    for (const auto& line : engine::Log::Lines())
        if (line.text == "RATE US POPUP") asked.push_back(line.frame);
    EXPECT_EQ(asked.size(), 2u);  // after mission 1 and mission 4
    TestPhase::activated.clear();
    engine::Log::Clear();
    controller->specialCaseSelected = true;
    // Eight is a mission number that would bring the popup in a normal case, so its absence below
    // is due to the special case and not to the count.
    prefs->SetInt(prefs::kTotalLevelIndex, 8);
    courtEnd = TestPhase::End::Special;
    Play("ss1", 3);  // no popup in a special case
    for (const auto& line : engine::Log::Lines()) EXPECT_NE(line.text, "RATE US POPUP");
}

// A failure leaves both the phase index 3 and the scenario index 7 as they were, which is why the
// reloaded scene enters the court again.
TEST_F(SequencerTest, AFailedPhaseReloadsTheSameCaseAtThatPhase) {
    courtEnd = TestPhase::End::Fail;
    prefs->SetInt(prefs::kScenarioIndex, 7);
    prefs->SetInt(prefs::kLevelIndex, 3);
    controller->LoadScene("s8");
    RunUntilScene("s8", 400);
    // Waits for the second activation, which comes after the reload. The limit of 400 steps turns
    // a hang into a failed comparison.
    for (int i = 0; i < 400 && TestPhase::activated.size() < 2; ++i) engine.Step();
    EXPECT_EQ(TestPhase::activated, (Phases{"court", "court"}));
    EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), 3);
    EXPECT_EQ(prefs->GetInt(prefs::kScenarioIndex), 7);
}

// Declining moves three counters on by one: scenario 4 to 5, special scenario 2 to 3, proposals 2
// to 3. It also clears the special-case flag, so the next case is a normal one.
TEST_F(SequencerTest, DecliningASpecialCaseSkipsToTheNextCase) {
    prefs->SetInt(prefs::kScenarioIndex, 4);
    prefs->SetInt(prefs::kTimesProposedVip, 2);
    prefs->SetInt(prefs::kSpecialScenarioIndex, 2);
    prefs->SetInt(prefs::kShouldSpecialCaseAppear, 1);
    withPhases = false;
    controller->LoadScene("ss3");
    RunUntilScene("ss3", 400);
    // Fetched after the scene has come up, because the manager is part of that scene.
    auto* manager = ScenarioManager::_instance.get();
    ASSERT_NE(manager, nullptr);
    manager->LevelSkipped(true);
    EXPECT_EQ(prefs->GetInt(prefs::kScenarioIndex), 5);
    EXPECT_EQ(prefs->GetInt(prefs::kSpecialScenarioIndex), 3);
    EXPECT_EQ(prefs->GetInt(prefs::kTimesProposedVip), 3);
    EXPECT_EQ(prefs->GetInt(prefs::kShouldSpecialCaseAppear), 0);
    RunUntilScene("s3", 400);  // 5 - 3 + 1: the next normal case, without the lobby
    EXPECT_EQ(scene(), "s3");
}

// A special case moves its own counters (special scenario 1 to 2, special total 3 to 4) and
// records one proposal. The selection flag must be cleared at the end, or the following case would
// still count as special.
TEST_F(SequencerTest, ASpecialCaseEndsWithItsOwnReportAndCounters) {
    courtEnd = TestPhase::End::Special;
    controller->specialCaseSelected = true;
    prefs->SetInt(prefs::kTotalVipLevelIndex, 3);
    prefs->SetInt(prefs::kSpecialScenarioIndex, 1);
    Play("ss2", 3);
    EXPECT_EQ(prefs->GetInt(prefs::kTimesProposedVip), 1);
    EXPECT_EQ(prefs->GetInt(prefs::kSpecialScenarioIndex), 2);
    EXPECT_EQ(prefs->GetInt(prefs::kTotalVipLevelIndex), 4);
    EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), 1);  // no mission counted in a special case
    EXPECT_FALSE(controller->specialCaseSelected);
}

// An empty scenario list is broken content: no phase is activated, the store stays as it was, and
// the log names the file and the place in it.
TEST_F(SequencerTest, BrokenContentGoesBackToTheLobbyWithoutWritingProgress) {
    data.Write("scenarios/s5.json", R"({"scenarios":[]})");
    prefs->SetInt(prefs::kLevelIndex, 1);
    // Taken after the test's own write of the phase index, so a difference later can come only
    // from running the case.
    auto before = prefs->Entries();
    controller->LoadScene("s5");
    RunUntilScene("s5", 600);
    // The broken scene is awaited first and the lobby second, which shows that the game entered
    // the case and then left it.
    RunUntilScene("lobby", 600);
    EXPECT_EQ(scene(), "lobby");
    EXPECT_TRUE(TestPhase::activated.empty());
    auto after = prefs->Entries();
    // The loop indexes both snapshots by the size of the second, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
    }
    bool logged = false;
    for (const auto& line : engine::Log::Lines())
        logged = logged || line.text.find("scenarios/s5.json: $.scenarios") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Voices are generated and may be missing; a bad index only warns: the case still plays.
TEST_F(SequencerTest, ACaseWithoutItsVoiceFilesOrWithABadIndexStillPlaysWithOneWarningEach) {
    // Three lines carry a voice name and one clip is supplied below, hence "2 of 3" in the
    // expected warning. The answer pair 4 is the bad index behind the other warning.
    data.Write("scenarios/s5.json", R"({"scenarios":[{
        "secretary":{"dialog":[{"text":"Hello","audioName":"s5_hello","locButton":4}]},
        "subpoenaButtons":{"greenButton":[{"text":"Come","audioName":"s5_green"}],
                           "redButton":[{"text":"Go","audioName":"s5_red"}]},
        "criminal":{"name":"Test"},"evidence":{"names":["knife","rope"]},"court":{"dialog":[]}}]})");
    voices = {engine::AudioClip::FromSamples("s5_green", {0.f}, 1000)};
    prefs->SetInt(prefs::kLevelIndex, 0);
    controller->LoadScene("s5");
    RunUntilScene("s5", 600);
    engine.Step(5);
    EXPECT_EQ(TestPhase::activated, std::vector<std::string>{"subpoena"});
    EXPECT_EQ(voiceFilesAsked, std::vector<std::string>{"scenarios/s5.json"});
    int silent = 0, index = 0;
    for (const auto& line : engine::Log::Lines()) {
        if (line.level != engine::LogLevel::kWarning) continue;
        // The comparison adds 1 for a match and 0 otherwise, so a warning repeated for each
        // missing clip would push the count past 1.
        silent += line.text.find("scenarios/s5.json: 2 of 3 voice clips have no readable file") !=
                  std::string::npos;
        index += line.text.find("$.scenarios[0].secretary.dialog[0].locButton: answer pair 4") !=
                 std::string::npos;
    }
    EXPECT_EQ(silent, 1);
    EXPECT_EQ(index, 1);
}

// With the switch on and the scenario index at 0, s1 is read from its alternative file. The voices
// must be asked for under that same file name, or they would belong to the other text.
TEST_F(SequencerTest, TheFirstCaseOfACycleReadsTheVoicesOfItsAlternativeFile) {
    GroupHandler::CurrentSnappierLevels = true;
    data.Write("scenarios/s1_alt.json", TestCaseJson());
    prefs->SetInt(prefs::kScenarioIndex, 0);
    prefs->SetInt(prefs::kLevelIndex, 0);
    controller->LoadScene("s1");
    RunUntilScene("s1", 600);
    engine.Step(5);
    EXPECT_EQ(voiceFilesAsked, std::vector<std::string>{"scenarios/s1_alt.json"});
}

// Valid case data is not enough: if no phase can be created, the game returns to the lobby and the
// phase index stays 0.
TEST_F(SequencerTest, APhaseWithoutATemplateIsBrokenContent) {
    withPhases = false;
    Play("s8", 0, 600);
    EXPECT_EQ(scene(), "lobby");
    EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), 0);
}

}  // namespace
}  // namespace verdict::testing::sequencer
