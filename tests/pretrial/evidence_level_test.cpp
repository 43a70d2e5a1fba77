// The evidence queue at the bench: where the case items come per order row, the end after two
// accepts, failing and the retry report, the shorter game's queue that never fails, the line and
// answer times with and without voice, the board's names, the item's size, and broken records.
#include "pretrial/evidence_level.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "pretrial/pretrial_fixture.h"
#include "scenes/ui_kit.h"
#include "support/shipped_lines.h"

namespace verdict::testing {
namespace {

using ui_kit::Place;

// Makes a prefab whose build step adds one child with a mesh of the given size. The lambda copies
// size because it runs when the prefab is built, after this function has returned.
engine::PrefabRef Item(std::string name, engine::Vec3 size) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = std::move(name);
    prefab->build = [size](engine::GameObject& root) {
        auto* body = engine::GameObject::Create("Body", &root.transform());
        body->AddComponent<engine::MeshRenderer>().size = size;
    };
    return prefab;
}

// Builds a whole evidence phase in code and plays it through the bench. A test sets prefs, flags
// and caseNames first, calls Build, then alternates NextAtBench with an answer; arrived and
// agentObjects record what came and who moved, so the checks can compare them with the order row.
struct EvidenceLevelTest : PretrialFixture {
    engine::GameObject* phase = nullptr;
    EvidenceLevel* level = nullptr;
    std::vector<engine::GameObject*> agentObjects;
    engine::GameObject* decide = nullptr;
    engine::GameObject* rejectButton = nullptr;
    engine::GameObject* board = nullptr;
    engine::GameObject* failed = nullptr;
    engine::ParticleEffect* wrongFx = nullptr;
    engine::ParticleEffect* rightFx = nullptr;
    std::vector<std::string> arrived;  // items in the order their agents reached the bench
    // Build hands these to the level as the case record, so a test that wants other names must
    // change them before calling it. The first name belongs to the board's entry 1 and the second
    // to entry 2.
    std::vector<std::string> caseNames{"big_knife2", "rope"};

    void SetUp() override {
        PretrialFixture::SetUp();
        // Six decoys are more than the three that a queue of five needs beside its two case items.
        // Each is stored under its own name, which is also the name that arrived and IsCase work
        // with.
        for (const char* decoy : {"hat", "spoon", "lamp", "sock", "kite", "drum"})
            manager->randomEvidences[decoy] = {Item(decoy, {0.2f, 0.1f, 0.1f}), decoy};
        // The knife is long and the rope a small cube, so scaling both to one displayed size takes
        // different factors.
        manager->evidences["big_knife2"] = {Item("big_knife2", {1.4f, 0.2f, 0.1f}), "big_knife2"};
        manager->evidences["rope"] = {Item("rope", {0.3f, 0.3f, 0.3f}), "rope"};
        manager->evidenceImages["big_knife2"] = "icon/knife";
        manager->evidenceImages["rope"] = "icon/rope";
    }

    // Wires up a complete phase while it is inactive, gives the level its case record, and
    // activates it last, so the level has its references before it starts to run. Every call
    // creates a new phase and appends to agentObjects, so a test that builds again has to destroy
    // the old phase and clear that list.
    void Build(int agentCount = 5) {
        phase = engine::GameObject::Create("Phase");
        phase->SetActive(false);
        level = &phase->AddComponent<EvidenceLevel>();
        level->lineTables = ShippedLineTables(kEvidenceLinesFile, EvidenceLineTableNames());
        level->peopleWalkDuration = 1;
        // A path is a parent object whose children mark the points in walking order, as local
        // positions under the phase.
        auto path = [&](const char* name, std::vector<engine::Vec3> points) {
            auto* parent = engine::GameObject::Create(name, &phase->transform());
            for (auto p : points)
                engine::GameObject::Create("P", &parent->transform())->transform().localPosition = p;
            return parent;
        };
        // The first point, (4, 0, 6), is where AgentsSeen expects an agent that has not been
        // called yet. Moving it means changing the constant there too.
        level->peopleWalkPath = path("Walk", {{4, 0, 6}, {0, 0, 2}});
        level->peopleExitWalkPath = path("Exit", {{-2, 0, 3}, {-4, 0, 6}});
        for (int i = 0; i < agentCount; ++i) {
            auto* agent = engine::GameObject::Create("Agent" + std::to_string(i), &phase->transform());
            agent->AddComponent<engine::Animator>();
            // The fixture keeps its own list beside the level's array, so AgentsSeen counts from a
            // list the level does not touch.
            agentObjects.push_back(agent);
            level->agentsArray.push_back(agent);
        }
        auto* balloon = engine::GameObject::Create("Balloon", &phase->transform());
        balloon->AddComponent<engine::SpriteRenderer>().color.a = 0;
        level->dialogueBalloon = balloon;
        auto* spawn = engine::GameObject::Create("Spawn", &phase->transform());
        spawn->transform().localPosition = {0.5f, 1, 2};
        level->evidenceSpawnPos = spawn;
        auto* inspect = engine::GameObject::Create("Inspect", &phase->transform());
        inspect->transform().localPosition = {0, 1.5f, 1};
        level->inspectLocation = &inspect->transform();
        auto* accepted = engine::GameObject::Create("Accepted", &phase->transform());
        accepted->transform().localPosition = {-1, 1, 0};
        level->acceptedPosition = &accepted->transform();
        wrongFx =
            &engine::GameObject::Create("Wrong", &phase->transform())->AddComponent<engine::ParticleEffect>();
        rightFx =
            &engine::GameObject::Create("Right", &phase->transform())->AddComponent<engine::ParticleEffect>();
        level->falseEvidencePickedFX = wrongFx;
        level->trueEvidencePickedFX = rightFx;

        auto* canvas = ui_kit::MakeCanvas("UI", 4, &phase->transform());
        level->agentText = ui_kit::MakeText("AgentText", canvas, Place::Top({0, 300}, {900, 200}), "")
                               ->GetComponent<engine::Text>();
        decide = ui_kit::MakeElement("Decide", canvas, Place::Fill());
        // The callbacks capture the fixture and read level at the moment of the click, so they
        // reach the level of the latest Build.
        auto* accept = ui_kit::MakeButton("Accept", decide, Place::Bottom({-250, 200}, {450, 160}), "",
                                          {0, 1, 0, 1}, 40, [this] { level->AcceptButton(); });
        auto* reject = ui_kit::MakeButton("Reject", decide, Place::Bottom({250, 200}, {450, 160}), "",
                                          {1, 0, 0, 1}, 40, [this] { level->RejectButton(); });
        rejectButton = reject;
        level->acceptButtonText = ui_kit::LabelOf(accept);
        level->rejectButtonText = ui_kit::LabelOf(reject);
        // Hidden until an agent waits for an answer. NextAtBench takes its activeSelf as that
        // signal, so it must start inactive.
        decide->SetActive(false);
        level->decideUI = decide;
        board = ui_kit::MakeElement("Board", canvas, Place::Top({0, 100}, {900, 200}));
        level->evidenceUI = board;
        // Creates one board row and fills in the level's handles through the reference parameters.
        // Both kinds of tick start invisible, the interface one inactive with a fill of 0 and the
        // scene one with alpha 0, so a tick seen later was switched on by the level.
        auto entry = [&](int i, engine::Handle<engine::Image>& icon, engine::Handle<engine::Text>& text,
                         engine::Handle<engine::GameObject>& tick,
                         engine::Handle<engine::SpriteRenderer>& boardTick) {
            icon = ui_kit::MakeImage("Icon" + std::to_string(i), board, Place::Center({-300, 0}, {80, 80}),
                                     engine::Color::White())
                       ->GetComponent<engine::Image>();
            text = ui_kit::MakeText("Name" + std::to_string(i), board, Place::Center({0, 0}, {400, 80}), "")
                       ->GetComponent<engine::Text>();
            auto* t = ui_kit::MakeImage("Tick" + std::to_string(i), board, Place::Center({300, 0}, {80, 80}),
                                        engine::Color::White(), "check");
            t->GetComponent<engine::Image>()->type = engine::Image::Type::Filled;
            t->GetComponent<engine::Image>()->fillAmount = 0;
            t->SetActive(false);
            tick = t;
            auto* mark = engine::GameObject::Create("BoardTick" + std::to_string(i), &phase->transform());
            boardTick = &mark->AddComponent<engine::SpriteRenderer>();
            boardTick->color.a = 0;
        };
        entry(1, level->evidence1Icon, level->evidence1Text, level->evidence1Tick, level->evidence1BoardTick);
        entry(2, level->evidence2Icon, level->evidence2Text, level->evidence2Tick, level->evidence2BoardTick);
        failed = ui_kit::MakeElement("Failed", canvas, Place::Fill());
        level->levelFailedButton =
            ui_kit::MakeButton("Retry", failed, Place::Center({0, 0}, {500, 160}), "Retry",
                               {0.3f, 0.3f, 0.3f, 1}, 40, [this] { level->FailButton(); });
        failed->SetActive(false);
        level->failedUI = failed;

        // The record must be in place before the phase is activated on the next line.
        level->InitJsonData(EvidenceC{caseNames, true});
        phase->SetActive(true);
    }

    // Steps until the next agent waits for an answer; false when the level ended first.
    bool NextAtBench() {
        // Three things end the wait: an agent at the bench, the failure screen, or a finished
        // phase. The limit of 20 keeps a stuck queue from hanging the test, and running into it
        // also returns false. The caller must answer before calling again, because while the
        // decision buttons still show, the wait ends at once and the same item is recorded twice.
        SecondsUntil([&] { return decide->activeSelf() || failed->activeSelf() || PhasesFinished() > 0; },
                     20);
        if (!decide->activeSelf()) return false;
        arrived.push_back(level->currentAgent.evidence);
        return true;
    }
    bool IsCase(const std::string& name) const {
        return std::find(caseNames.begin(), caseNames.end(), name) != caseNames.end();
    }
    // Counts the agents that have left the start of the walk path, with a tolerance of 0.001. Each
    // comparison adds 0 or 1. Agents that were not called still stand on the start point and add
    // nothing.
    int AgentsSeen() {
        int n = 0;
        for (auto* a : agentObjects) n += engine::Distance(a->transform().position(), {4, 0, 6}) > 1e-3f;
        return n;
    }
};

TEST_F(EvidenceLevelTest, CaseItemsComeAtTheirOrderRowsPositionsAndTwoAcceptsEndTheLevel) {
    // The table has ten rows and the index wraps, so 13 selects row 3. Its case items take the
    // first two places, and accepting everything therefore ends the level after two arrivals.
    prefs->SetInt(prefs::kScenarioIndex, 13);  // row 3: r r w w w
    Build();
    while (NextAtBench()) level->AcceptButton();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_TRUE(IsCase(arrived[0]) && IsCase(arrived[1]) && arrived[0] != arrived[1]);
    EXPECT_EQ(PhasesFinished(), 1);
    EXPECT_TRUE(level->evidence1Tick->activeSelf() && level->evidence2Tick->activeSelf());
    EXPECT_FALSE(board->activeSelf());
    // Extra steps after the end give a third agent time to set off, so the count below would show
    // it.
    engine.Step(120);
    EXPECT_EQ(AgentsSeen(), 2) << "three agents never come";
}

TEST_F(EvidenceLevelTest, AcceptingUnrelatedItemsOnlyPlaysTheWrongPickEffect) {
    prefs->SetInt(prefs::kScenarioIndex, 2);  // row 2: w w w r r
    Build();
    // Row 2 puts its decoys in places 0 to 2, so these three accepts are all wrong picks.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(NextAtBench());
        EXPECT_FALSE(IsCase(arrived.back()));
        level->AcceptButton();
        engine.Step(30);
        EXPECT_TRUE(wrongFx->isPlaying()) << "accept " << i;
        EXPECT_FALSE(rightFx->isPlaying());
        // Cleared after each pick, so isPlaying in the next round proves that the effect was
        // started again and not that it was still running.
        wrongFx->Stop(true);
    }
    EXPECT_FALSE(level->evidence1Tick->activeSelf() || level->evidence2Tick->activeSelf());
    while (NextAtBench()) level->AcceptButton();
    // The list keeps growing across both loops: three decoys from the first, then the case items
    // at indexes 3 and 4.
    ASSERT_EQ(arrived.size(), 5u);
    EXPECT_TRUE(IsCase(arrived[3]) && IsCase(arrived[4]));
    EXPECT_EQ(PhasesFinished(), 1);
}

TEST_F(EvidenceLevelTest, RejectingACaseItemFailsAtOnceAndTheRetryIsReported) {
    prefs->SetInt(prefs::kScenarioIndex, 1);  // row 1: r w r w w
    Build();
    ASSERT_TRUE(NextAtBench());
    ASSERT_TRUE(IsCase(arrived[0]));
    // Goes through the button itself, so its wiring to RejectButton is tested too, where other
    // tests call the level directly.
    Tap(rejectButton);
    SecondsUntil([&] { return failed->activeSelf(); }, 3);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(board->activeSelf());
    EXPECT_EQ(prefs->GetInt(prefs::kHasFailed), 1);
    EXPECT_FALSE(rightFx->isPlaying());
    engine.Step(120);
    EXPECT_EQ(AgentsSeen(), 1) << "four agents never come";
    // Failing must not count as finishing the phase. The level waits on the failure screen until
    // the retry button is tapped.
    EXPECT_EQ(PhasesFinished(), 0);
    Tap(level->levelFailedButton.get());
    EXPECT_FALSE(level->levelFailedButton->activeSelf());
    EXPECT_EQ(Requested("levelFailed"), 1);
}

TEST_F(EvidenceLevelTest, TheShorterGameLetsTheQueueGoOnAfterARejectedCaseItem) {
    GroupHandler::FasterGameplayByRemovals = true;
    // Row 3 brings both case items first, but rejecting the rope leaves only one correct accept.
    // The end after two accepts is not reached, so all five agents come.
    prefs->SetInt(prefs::kScenarioIndex, 3);
    Build();
    while (NextAtBench()) {
        if (arrived.back() == "rope") {
            level->RejectButton();
        } else {
            level->AcceptButton();
        }
    }
    EXPECT_EQ(arrived.size(), 5u);
    EXPECT_EQ(PhasesFinished(), 1);
    EXPECT_FALSE(failed->activeSelf());
    EXPECT_EQ(prefs->GetInt(prefs::kHasFailed), 0);
    // Tick 1 belongs to the knife and tick 2 to the rope, following the order of caseNames and not
    // the order of arrival.
    EXPECT_TRUE(level->evidence1Tick->activeSelf()) << "the accepted knife is ticked";
    EXPECT_FALSE(level->evidence2Tick->activeSelf()) << "the rejected rope is not";
}

// Runs the opening line and one answer under each mix of sound and TapToSkip. The line is timed
// from the balloon being fully opaque to the decision buttons, the answer from the accept to the
// empty text. Flags are set before Build, so each round's level starts with them.
TEST_F(EvidenceLevelTest, LinesAndAnswersTakeTheVoiceOrAFixedBeat) {
    struct Case {
        const char* what;
        bool soundOn, tapToSkip;
        double line, answer;  // s
    };
    const std::vector<Case> cases{
        {"sound off", false, false, 1.0, 0.2},
        {"sound off with TapToSkip", false, true, 0.5, 0.1},
        {"voiced", true, false, 2.0, 2.0},
        {"voiced with TapToSkip", true, true, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->isAudioOn = c.soundOn;
        GroupHandler::TapToSkip = c.tapToSkip;
        Build();
        // A clip is looked up by the first word of a line, in lower case. Lines are drawn at
        // random, so every listed opening word gets a clip of the same length, 2, and the expected
        // time does not depend on which line comes up.
        for (const char* word : {"judge", "hello", "hey", "good", "dude", "yes", "definitely", "of", "yeah",
                                 "finally", "no", "nope", "hell", "are", "get"})
            level->audioClips[word] = Clip(word, 2);
        auto* sprite = level->dialogueBalloon->GetComponent<engine::SpriteRenderer>();
        // Waiting for the balloon to fade in keeps its fade out of the measured time.
        SecondsUntil([&] { return sprite->color.a >= 1; });
        EXPECT_NEAR(SecondsUntil([&] { return decide->activeSelf(); }), c.line, 0.05);
        EXPECT_EQ(voice->playId() > 0, c.soundOn) << "the opening line was spoken";
        level->AcceptButton();
        EXPECT_NEAR(SecondsUntil([&] { return level->agentText->text.empty(); }), c.answer, 0.05);
        engine::Destroy(phase);
        // Build appends to this list, so the pointers to the destroyed agents must go before the
        // next round.
        agentObjects.clear();
        engine.Step();
    }
}

TEST_F(EvidenceLevelTest, TheBoardNamesTheCaseItemsAndAnItemFloatsUpAtOneSize) {
    Build();
    // The digit is dropped, the underscore becomes a space, the letters turn to capitals and the
    // board adds a dash: big_knife2 gives -BIG KNIFE.
    EXPECT_EQ(level->evidence1Text->text, "-BIG KNIFE");
    EXPECT_EQ(level->evidence2Text->text, "-ROPE");
    EXPECT_EQ(level->evidence1Icon->sprite, "icon/knife");
    ASSERT_TRUE(NextAtBench());
    auto* item = level->currentEvidenceObj.get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), &phase->transform());
    engine::Bounds b = item->GetComponentInChildren<engine::MeshRenderer>()->WorldBox().WorldBounds();
    // Only the larger of width and height is compared; depth plays no part. The check therefore
    // holds for whichever item the shuffle sends first, be it the 1.4 wide knife or a 0.2 wide
    // decoy.
    EXPECT_NEAR(std::max(b.size.x, b.size.y), EvidenceLevel::kItemSize, 1e-3);
    EXPECT_LT(engine::Distance(item->transform().position(), {0, 1.5f, 1}), 1e-3f);
    level->AcceptButton();
    engine.Step(120);
    // Passes when the handle is empty, when it already holds another item, or when the same item
    // is hidden. The old pointer is only compared at first and is followed only if the handle
    // still holds that object, so a destroyed item is not read.
    EXPECT_FALSE(level->currentEvidenceObj && level->currentEvidenceObj.get() == item &&
                 item->activeInHierarchy())
        << "the item leaves with its agent";
}

TEST_F(EvidenceLevelTest, ARecordWithoutTwoNamesIsReportedNotPlayed) {
    // Set before Build, which passes the list on as the case record. With one name the level must
    // log the error and bring no agent to the bench, even after 120 steps.
    caseNames = {"rope"};
    Build();
    engine.Step(120);
    EXPECT_FALSE(decide->activeSelf());
    EXPECT_TRUE(Logged("Json file is corrupted: the case needs two evidence names"));
}

}  // namespace
}  // namespace verdict::testing
