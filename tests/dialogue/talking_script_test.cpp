// The dialogue runner: how lines end, typing times, voices, prices, the ad marker, the judge's
// answer and tap to skip.
#include "dialogue/talking_script.h"

#include <gtest/gtest.h>

#include "common/pref_keys.h"
#include "dialogue/line_history.h"
#include "economy/money_manager.h"
#include "economy/rv_manager.h"
#include "flow/group_handler.h"
#include "flow/player_comforts.h"
#include "flow/scenario_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/sdk/house_ads.h"
#include "scenes/ui_kit.h"
#include "support/test_data.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

using ui_kit::Place;

// Silence at 1000 samples a second: 3 s become 3000 zero samples. The tests depend on the clip's
// length and on whether it plays, not on its sound.
ClipRef Clip(const std::string& name, float seconds) {
    return engine::AudioClip::FromSamples(name, std::vector<float>(size_t(seconds * 1000), 0.f), 1000);
}

DialogC Line(std::string text, int locButton, ClipRef audio = nullptr) {
    DialogC d;
    d.text = std::move(text);
    d.locButton = locButton;
    d.audio = std::move(audio);
    return d;
}

// Here locDialog is the index of the line that follows the answer, and a negative one ends the
// conversation. A cost of 0 leaves the answer free.
ButtonC Answer(std::string text, int locDialog, int cost = 0, ClipRef audio = nullptr) {
    ButtonC b;
    b.text = std::move(text);
    b.locDialog = locDialog;
    b.cost = cost;
    b.audio = std::move(audio);
    return b;
}

struct TalkingScriptTest : ::testing::Test {
    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine engine{engine::EngineOptions{5}};
    testing::TestPrefs prefs;
    testing::TestData data;
    ScenarioManager* manager = nullptr;
    TalkingScript* talk = nullptr;
    engine::GameObject* balloon = nullptr;
    engine::Text* text = nullptr;
    engine::Animator* mixer = nullptr;
    DialogEventC dialog;
    // A counter and not a flag, so that a callback run twice for one conversation shows up.
    int ended = 0;
    int adOffers = 0;

    void SetUp() override {
        // The group switches are static and outlive a test, so they are reset both here and in
        // TearDown; a test may set them freely in its body.
        GroupHandler::ResetToDefaults();
        GroupConstants{}.Apply();  // TapToSkip on
        engine.ads().Setup();
        prefs->SetInt(prefs::kIsVoiceOversOn, 1);
        prefs->SetInt(prefs::kIsAudioOn, 1);
        prefs->SetInt(prefs::kLevelIndex, 2);
        prefs->SetInt("moneyAmount", 100);
        Build();
        engine.Step();  // the scene starts: the manager reads the sound flag before a test changes it
    }
    void Build() {
        engine::World::BuildScope scope(engine::World::Get());
        auto* canvas = ui_kit::MakeCanvas("UI", 0);
        auto* money = ui_kit::MakeText("Money", canvas, Place::Center({}, {200, 80}), "");
        money->AddComponent<MoneyManager>().moneyTmp = money->GetComponent<engine::Text>();
        canvas->AddComponent<RVManager>();
        auto& m = engine::GameObject::Create("Scenario Manager")->AddComponent<ScenarioManager>();
        data.Write("case.json", R"({"scenarios":[{}]})");
        m.scenarioJsonFile = "case.json";  // set up finds no phases: the services are what is tested
        m.isAudioOn = true;
        m.audioSource = &engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
        m.tapToContinueButton = ui_kit::MakeElement("Tap", canvas, Place::Fill());
        m.tapToContinueButton->SetActive(false);
        manager = &m;
        talk = &ui_kit::MakeElement("Dialogue", canvas, Place::Fill())->AddComponent<TalkingScript>();
        // Buttons start hidden, as do their price, gem and no-money children, so ButtonsShown()
        // turns true only when the runner puts them up. The height of 175 is that of an unpriced
        // answer; a priced one grows to 250.
        auto answer = [&](const char* name) {
            auto* b = ui_kit::MakeButton(name, canvas, Place::Center({}, {900, 175}), "");
            for (auto* child : {"Price", "Gem", "NoMoney"})
                ui_kit::MakeText(child, b, Place::Fill(), "")->SetActive(false);
            b->SetActive(false);
            return b;
        };
        talk->goodButton = answer("Green");
        talk->badButton = answer("Red");
        talk->goodButtonText = ui_kit::LabelOf(talk->goodButton.get());
        talk->badButtonText = ui_kit::LabelOf(talk->badButton.get());
        // The typing time expected of an unvoiced line without tap to skip; the tables below
        // repeat this 1.5.
        talk->secretaryTalkDuration = 1.5f;
        talk->balloonFadeDuration = 0.25f;
        balloon = engine::GameObject::Create("Balloon");
        // Starts transparent: the runner fades the balloon in over balloonFadeDuration, 15 frames
        // at 0.25 s, before it types.
        balloon->AddComponent<engine::SpriteRenderer>().color.a = 0;
        text = ui_kit::MakeText("Balloon Text", canvas, Place::Center({}, {800, 300}), "")
                   ->GetComponent<engine::Text>();
        mixer = &engine::GameObject::Create("Talker")->AddComponent<engine::Animator>();
    }

    void TearDown() override {
        GroupHandler::ResetToDefaults();
        // The static instance refers to this test's manager, which goes with the engine, so it is
        // cleared before the next test builds another.
        ScenarioManager::_instance.Reset();
    }
    // Without ifAd the conversation has no offer to open, which changes what a line with the ad
    // marker does. The runner keeps the address of the dialog it is given, so tests refill the
    // member in place between conversations.
    void Start(std::function<void()> ifAd = {}) {
        talk->StartTalking(
            *manager, dialog, balloon, text, mixer, "LawyerLevel", [this] { ++ended; }, std::move(ifAd), -1);
    }
    bool TapShown() const { return manager->tapToContinueButton->activeSelf(); }
    bool ButtonsShown() const { return talk->goodButton->activeSelf() && talk->badButton->activeSelf(); }
    // Steps until the condition holds; the frames it took.
    int StepUntil(const std::function<bool()>& done, int limit = 2000) {
        // Steps before it asks, so a condition that already holds still costs a frame and the
        // smallest result is 1. Running out of frames gives -1, which is why callers assert a
        // result above 0; the default limit is about 33 s.
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (done()) return i;
        }
        return -1;
    }
    // Goes straight to the manager's handler, so no pointer has to hit the control on the canvas.
    void Tap() { manager->TappedToContinue(); }
    // An unchecked cast: it holds as long as the engine under test runs with the house ads.
    engine::HouseAds& ads() { return static_cast<engine::HouseAds&>(engine.ads()); }
};

TEST_F(TalkingScriptTest, AnEndLineWaitsForOneTapThenEndsTheConversationOnce) {
    dialog.dialog = {Line("Case closed.", -99)};
    Start();
    ASSERT_GT(StepUntil([&] { return TapShown(); }), 0);
    EXPECT_EQ(text->VisibleText(), "Case closed.");
    EXPECT_EQ(ended, 0);
    Tap();
    engine.Step(3);
    EXPECT_EQ(ended, 1);
    // A further second of frames shows that the callback is not run again once the conversation is
    // over.
    engine.Step(60);
    EXPECT_EQ(ended, 1);
}

TEST_F(TalkingScriptTest, AFollowUpCodeContinuesWithThatLineAfterATap) {
    // Each line has its own text, so a wrong reading of -3, such as going to the next line, would
    // show "one" instead of "three".
    dialog.dialog = {Line("zero", -3), Line("one", -99), Line("two", -99), Line("three", -99)};
    Start();
    ASSERT_GT(StepUntil([&] { return TapShown(); }), 0);
    Tap();
    ASSERT_GT(StepUntil([&] { return TapShown(); }), 0);
    EXPECT_EQ(text->text, "three");
}

TEST_F(TalkingScriptTest, AnAnswerPairShowsBothButtonsAndItsLinesLeadOn) {
    // The 0 selects greenButton[0] and redButton[0] together; the two lists are read as pairs by
    // index.
    dialog.dialog = {Line("Guilty?", 0), Line("Yes line", -99), Line("No line", -99)};
    dialog.greenButton = {Answer("Yes", 1)};
    dialog.redButton = {Answer("No", -1)};
    Start();
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
    EXPECT_EQ(talk->goodButtonText->text, "Yes");
    EXPECT_EQ(talk->badButtonText->text, "No");
    talk->BadButtonFunction();  // a negative locDialog ends the conversation at once (no judge voice)
    // Checked before any step: the buttons go down within the press itself, so the same question
    // can't be answered twice.
    EXPECT_FALSE(talk->goodButton->activeSelf());
    engine.Step(2);
    EXPECT_EQ(ended, 1);
}

// Indices outside their lists come from broken content: the player still reaches the end.
TEST_F(TalkingScriptTest, AMissingAnswerPairOrLineEndsTheConversationWithAWarning) {
    // Searches the whole log, including lines from earlier conversations. Both texts looked for
    // contain the bad index, so the first warning can't pass for the second.
    auto warned = [](const std::string& what) {
        for (const auto& line : engine::Log::Lines())
            if (line.level == engine::LogLevel::kWarning && line.text.find(what) != std::string::npos)
                return true;
        return false;
    };
    // There are no answers at all yet, so index 3 has nothing to show; the line falls back to the
    // tap control and ends as a closing line would.
    dialog.dialog = {Line("Which pair?", 3)};
    Start();
    ASSERT_GT(StepUntil([&] { return TapShown(); }), 0);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_TRUE(warned("has no answer pair 3"));
    Tap();
    engine.Step(3);
    EXPECT_EQ(ended, 1);

    dialog.dialog = {Line("Go on?", 0)};
    dialog.greenButton = {Answer("Yes", 9)};
    dialog.redButton = {Answer("No", -1)};
    Start();
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
    talk->GoodButtonFunction();
    engine.Step(3);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(warned("has no line 9"));
}

TEST_F(TalkingScriptTest, TypingTimeFollowsTheVoiceTheMarkerAndTapToSkip) {
    struct Case {
        const char* what;
        bool tapToSkip, audioOn;
        int voiceOvers;
        float clip;  // s, 0 for none
        bool marker;
        float expected;
    };
    // A clip sets the time only when it may be heard: with sound or voice-overs off the 8 s line
    // types in 0.25 s, like one without a clip. The ad marker keeps the full 8 s even under tap to
    // skip, which otherwise brings it down to 2 s.
    const Case cases[] = {
        {"voiced, tap to skip", true, true, 1, 8, false, 2},
        {"voiced ad line", true, true, 1, 8, true, 8},
        {"unvoiced, tap to skip", true, true, 1, 0, false, 0.25f},
        {"unvoiced, no tap to skip", false, true, 1, 0, false, 1.5f},
        {"voiced, no tap to skip", false, true, 1, 8, false, 8},
        {"sound off", true, false, 1, 8, false, 0.25f},
        {"voice-overs off", true, true, 0, 8, false, 0.25f},
    };
    for (const auto& c : cases) {
        GroupHandler::TapToSkip = c.tapToSkip;
        manager->isAudioOn = c.audioOn;
        prefs->SetInt(prefs::kIsVoiceOversOn, c.voiceOvers);
        dialog.dialog = {
            Line(c.marker ? "Hello {ShowAd}" : "Hello", -99, c.clip > 0 ? Clip("l", c.clip) : nullptr)};
        // A callback that does nothing still counts as an offer, so the marker row takes the path
        // of a real ad line.
        Start([] {});
        // canSkipToEnd goes up while the line is being typed, so the tween exists by then and its
        // duration can be read without waiting for it to finish.
        ASSERT_GT(StepUntil([&] { return talk->canSkipToEnd; }), 0) << c.what;
        EXPECT_NEAR(talk->textTween.duration(), c.expected, 1e-4) << c.what;
        // The line is abandoned in the middle. If the flag stayed set, the next case's wait would
        // end on its first frame and read the old tween.
        talk->StopAllCoroutines();
        talk->textTween.Kill();
        talk->canSkipToEnd = false;
        // A marker line brings the time scale to 0 when its offer opens, so normal time is put
        // back for the cases that follow.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(TalkingScriptTest, ALineIsVoicedOnlyWhenSoundAndVoiceOversAllowIt) {
    struct Case {
        bool faster;
        int voiceOvers;
        bool audioOn, voiced;
    };
    // Read in pairs: the voice-over setting silences a line only in the faster group, where 1 is
    // voiced and 0 is not. Outside it a 0 is ignored, while switching the sound off silences the
    // line even with voice-overs on.
    const Case cases[] = {
        {false, 0, true, true}, {true, 1, true, true}, {true, 0, true, false}, {false, 1, false, false}};
    for (const auto& c : cases) {
        GroupHandler::FasterGameplayByRemovals = c.faster;
        prefs->SetInt(prefs::kIsVoiceOversOn, c.voiceOvers);
        manager->isAudioOn = c.audioOn;
        // A clip left over from the case before would still be playing and make a silent line look
        // voiced.
        manager->audioSource->Stop();
        dialog.dialog = {Line("Hi", -99, Clip("hi", 3))};
        Start();
        ASSERT_GT(StepUntil([&] { return talk->canSkipToEnd; }), 0);
        EXPECT_EQ(manager->audioSource->isPlaying(), c.voiced) << c.faster << c.voiceOvers << c.audioOn;
        talk->StopAllCoroutines();
        talk->textTween.Kill();
        talk->canSkipToEnd = false;
    }
}

TEST_F(TalkingScriptTest, GreenPricesShowOnlyInTheirPhasesAndRedIsNeverCharged) {
    struct Case {
        int phase;
        bool moreGems;
        bool greenPriced;
    };
    // Green is priced in phases 0 and 4, and in phase 3 only when MoreGemAnswers is on; phase 2
    // shows no price.
    const Case cases[] = {
        {0, false, true}, {4, false, true}, {3, false, false}, {3, true, true}, {2, false, false}};
    for (const auto& c : cases) {
        GroupHandler::MoreGemAnswers = c.moreGems;
        prefs->SetInt(prefs::kLevelIndex, c.phase);
        prefs->SetInt("moneyAmount", 100);
        dialog.dialog = {Line("Pay?", 0), Line("after", -99)};
        dialog.greenButton = {Answer("Pay", 1, 50)};
        // Red has the same cost of 50 as green and the player owns 100, so a charge would be
        // affordable and would show as a balance of 50.
        dialog.redButton = {Answer("Refuse", 1, 50)};
        Start();
        ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
        EXPECT_EQ(talk->isCostButton, true) << c.phase;  // the red one is priced everywhere
        // The button's height gives the price away: 250 when it makes room for one, 175 when it
        // does not.
        EXPECT_FLOAT_EQ(talk->goodButton->rectTransform()->rect().h, c.greenPriced ? 250.f : 175.f)
            << c.phase;
        talk->BadButtonFunction();
        EXPECT_EQ(MoneyManager::Balance(), 100) << "red is never charged, phase " << c.phase;
        talk->StopAllCoroutines();
        manager->SwitchBackToNormalButton();
        // The same two buttons serve all the cases, so size and places are put back by hand. A
        // height of 250 left from phase 4 would fail the unpriced phase 3 that comes next.
        talk->goodButton->rectTransform()->SetHeight(175);
        talk->goodButton->rectTransform()->anchoredPosition = {};
        talk->badButton->rectTransform()->anchoredPosition = {};
    }
}

TEST_F(TalkingScriptTest, APricedGreenAnswerIsPaidDownToZeroOrOfferedForAVideo) {
    prefs->SetInt(prefs::kLevelIndex, 0);
    // Exactly the price: 50 - 50 = 0 shows that a balance equal to the cost is enough and no video
    // is needed.
    prefs->SetInt("moneyAmount", 50);
    dialog.dialog = {Line("Pay?", 0), Line("after", -99)};
    dialog.greenButton = {Answer("Pay", 1, 50)};
    dialog.redButton = {Answer("Refuse", 1)};
    Start();
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
    talk->GoodButtonFunction();
    EXPECT_EQ(MoneyManager::Balance(), 0);
    EXPECT_FALSE(ButtonsShown());

    // Too little money: a rewarded video at "<location> Button"; watched, it goes on free.
    prefs->SetInt("moneyAmount", 10);
    // Decides beforehand how the next rewarded video ends, so the outcome does not depend on
    // anything on screen.
    ads().SetRewardedOutcome(engine::HouseAds::RewardedOutcome::kWatched);
    Start();
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
    talk->GoodButtonFunction();
    // Pressing does not answer yet: the buttons stay until the video has reported back, which
    // happens within the next three frames.
    EXPECT_TRUE(ButtonsShown());
    engine.Step(3);
    EXPECT_EQ(ads().ShownCount(engine::HouseAds::AdKind::kRewardedVideo, "LawyerLevel Button"), 1);
    EXPECT_FALSE(ButtonsShown());
    // Still 10, so the watched video neither charged the 50 nor paid the player money; it only let
    // the answer through.
    EXPECT_EQ(MoneyManager::Balance(), 10);
}

TEST_F(TalkingScriptTest, TheAdMarkerOpensTheOfferAndTheConversationResumesAfterIt) {
    dialog.dialog = {Line("Want the VIP case? {ShowAd}", -2), Line("unused", -99), Line("Welcome!", -99)};
    Start([this] { ++adOffers; });
    ASSERT_GT(StepUntil([&] { return adOffers > 0; }), 0);
    // Only the marker is cut out, so the space before it stays at the end of the text.
    EXPECT_EQ(text->text, "Want the VIP case? ");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(TapShown());
    // The callback of this test merely counts, so nothing else starts the clock again; the time
    // scale is restored by hand before the conversation is told to go on.
    engine::Time::SetTimeScale(1);
    talk->ContinueLevelAfterAd();
    ASSERT_GT(StepUntil([&] { return TapShown(); }), 0);
    EXPECT_EQ(text->text, "Welcome!");
}

TEST_F(TalkingScriptTest, WithRvSelectionAndNoOfferTheMarkerLineAsksItsAnswers) {
    GroupHandler::FeatureRvSelection = true;
    dialog.dialog = {Line("Deal? {ShowAd}", 0), Line("after", -99)};
    dialog.greenButton = {Answer("Yes", 1)};
    dialog.redButton = {Answer("No", 1)};
    // No offer callback is passed, so the marker has nothing to open: the line goes on to its
    // answers and time is not stopped.
    Start();
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TalkingScriptTest, TheJudgesSpokenAnswerHoldsTheNextLine) {
    for (bool tapToSkip : {false, true}) {
        GroupHandler::TapToSkip = tapToSkip;
        dialog.dialog = {Line("Question", 0), Line("Next", -99)};
        dialog.greenButton = {Answer("Answer", 1, 0, Clip("judge", 2))};
        dialog.redButton = {Answer("Other", 1)};
        Start();
        ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
        talk->GoodButtonFunction();
        // Set within the press, before any step, so the count of frames below begins with the
        // answer.
        EXPECT_TRUE(talk->isJudgeTalking);
        int frames = StepUntil([&] { return !talk->isJudgeTalking; });
        // For the 2 s clip the hold is half a second longer than the voice without tap to skip,
        // and a tenth shorter with it. The tolerance of 0.02 s is just over one frame.
        EXPECT_NEAR(frames / 60.0, tapToSkip ? 1.9 : 2.5, 0.02) << tapToSkip;
        talk->StopAllCoroutines();
    }
}

TEST_F(TalkingScriptTest, WithSkipTextOnTapATapShowsTheWholeLineAndSilencesIt) {
    GroupHandler::SkipTextOnTap = true;
    // Without tap to skip a voiced line types for as long as its clip, here 6 s, so ten frames
    // later most of the text is still hidden and the tap has something to reveal.
    GroupHandler::TapToSkip = false;
    dialog.dialog = {Line("A long line of testimony", -99, Clip("long", 6))};
    Start();
    ASSERT_GT(StepUntil([&] { return talk->canSkipToEnd; }), 0);
    engine.Step(10);
    EXPECT_NE(text->VisibleText(), "A long line of testimony");
    // The press is queued and takes effect in the next step, so the text is checked after that and
    // not right away.
    engine.input().QueuePointer(engine::PointerPhase::Down, {540, 900});
    engine.Step();
    EXPECT_EQ(text->VisibleText(), "A long line of testimony");
    EXPECT_FALSE(manager->audioSource->isPlaying());
    EXPECT_FALSE(talk->canSkipToEnd);
}

// A phase that goes mid-line (a jump to another phase) takes its conversation with it: the
// runner stops there and reads nothing of it again.
TEST_F(TalkingScriptTest, AConversationWhoseHolderGoesMidLineEndsWithoutAnswersOrATap) {
    // Owns the conversation itself, so destroying its object takes the lines and answers away
    // while the runner still has their address.
    struct Holder : engine::Component {
        DialogEventC dialog;
    };
    auto& holder = engine::GameObject::Create("Phase")->AddComponent<Holder>();
    holder.dialog.dialog = {Line("Guilty?", 0)};
    holder.dialog.greenButton = {Answer("Yes", -1)};
    holder.dialog.redButton = {Answer("No", -1)};
    talk->StartTalking(
        holder, holder.dialog, balloon, text, mixer, "LawyerLevel", [this] { ++ended; }, {}, -1);
    // Twenty frames fall between the balloon's fade, over at about 15, and the end of the 0.25 s
    // of typing at about 30.
    engine.Step(20);  // typing
    ASSERT_EQ(talk->Conversation(), &holder.dialog);
    engine::Destroy(&holder.gameObject());
    // Five seconds, far more than the rest of the line needs, so answers would have come up by now
    // had the runner carried on.
    engine.Step(300);
    EXPECT_EQ(talk->Conversation(), nullptr);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(TapShown());
    // Both answers lead to -1, which would end a live conversation at once. With the holder gone
    // the presses must do nothing, and the counter stays at 0.
    talk->GoodButtonFunction();
    talk->BadButtonFunction();
    engine.Step(2);
    EXPECT_EQ(ended, 0);
}

TEST_F(TalkingScriptTest, EveryAnswerRequestsAnInterstitialWhenThatGroupIsOn) {
    GroupHandler::InterEveryClick = true;
    // Keeps ads from being shown over the test; the requests are still written to the records,
    // which is what is counted.
    ads().SetInterstitialsEnabled(false);
    dialog.dialog = {Line("Q", 0), Line("Q2", 0), Line("end", -99)};
    dialog.greenButton = {Answer("Yes", 1), Answer("Yes", 2)};
    dialog.redButton = {Answer("No", 1), Answer("No", 2)};
    Start();
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
    talk->GoodButtonFunction();
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
    talk->BadButtonFunction();
    int asked = 0;
    // The green press and the red one are both recorded under this same placement, so one of each
    // adds up to 2.
    for (const auto& r : ads().records()) asked += r.placement == "DialogueRedButtonInter";
    EXPECT_EQ(asked, 2);
}

// --- the player's comforts: text speed, auto-advance, the line history ---

TEST_F(TalkingScriptTest, TypingTimesKeepTheGamesAtNormalSpeedAndScaleWithTheChosenOne) {
    struct Case {
        bool tapToSkip;
        float clip;      // s, 0 for none
        float expected;  // s at normal speed: the game's own timing
    };
    const Case lines[] = {{true, 8, 2}, {true, 0, 0.25f}, {false, 0, 1.5f}, {false, 8, 8}};
    struct Speed {
        const char* stored;  // nullptr: never chosen
        float factor;
    };
    // A speed that was never chosen and an unknown word both count as normal. The factor
    // multiplies the game's own time: 2 s at slow become 3.2 s, 0.25 s at fast become 0.125 s, and
    // instant gives 0 for all lines.
    const Speed speeds[] = {{nullptr, 1},   {"normal", 1},  {"warp", 1},
                            {"slow", 1.6f}, {"fast", 0.5f}, {"instant", 0}};
    for (const auto& speed : speeds)
        for (const auto& c : lines) {
            if (speed.stored) {
                prefs->SetString(prefs::kTextSpeed, speed.stored);
            } else {
                prefs->DeleteKey(prefs::kTextSpeed);
            }
            GroupHandler::TapToSkip = c.tapToSkip;
            dialog.dialog = {Line("Hello", -99, c.clip > 0 ? Clip("l", c.clip) : nullptr)};
            Start();
            // At instant speed the typing takes no time, so canSkipToEnd may be up and down again
            // between two looks; the tap control is then the sign that the line was typed.
            ASSERT_GT(StepUntil([&] { return talk->canSkipToEnd || TapShown(); }), 0);
            EXPECT_NEAR(talk->textTween.duration(), c.expected * speed.factor, 1e-4)
                << (speed.stored ? speed.stored : "unset") << " " << c.tapToSkip << " " << c.clip;
            talk->StopAllCoroutines();
            talk->textTween.Kill();
            talk->canSkipToEnd = false;
            // Since the wait also accepts the tap control, one left showing would end the next
            // case's wait before its line has begun.
            manager->tapToContinueButton->SetActive(false);
        }
}

TEST_F(TalkingScriptTest, InstantSpeedShowsTheWholeLineAtOnceWhileItsVoicePlaysOn) {
    comforts::SetTextSpeed(comforts::TextSpeed::Instant);
    dialog.dialog = {Line("The whole sentence at once.", -99, Clip("v", 3))};
    Start();
    // The balloon fades in first (0.25 s); the line is then there in full in the next frame.
    ASSERT_GT(StepUntil([&] { return !text->text.empty(); }), 0);
    engine.Step();
    EXPECT_EQ(text->VisibleText(), "The whole sentence at once.");
    EXPECT_TRUE(manager->audioSource->isPlaying());
    // A position past 0 shows that the voice has really advanced: instant speed shortens the
    // typing and leaves the sound alone.
    EXPECT_GT(manager->audioSource->time(), 0.f);
}

TEST_F(TalkingScriptTest, AutoAdvanceGoesOnAfterTheVoiceAndThePauseButAnswersWait) {
    comforts::SetAutoAdvance(true);
    GroupHandler::TapToSkip = false;
    dialog.dialog = {Line("First.", -1, Clip("v", 2)), Line("Guilty?", 0), Line("Yes line", -99)};
    dialog.greenButton = {Answer("Yes", 2)};
    dialog.redButton = {Answer("No", 2)};
    Start();
    ASSERT_GT(StepUntil([&] { return TapShown(); }), 0);
    EXPECT_EQ(text->VisibleText(), "First.");
    // The voice (2 s, typed over 2 s) and the 0.75 s pause are over; auto-advance waits its own pause.
    const float pause = comforts::Tuning().autoAdvancePause;
    // Stops six frames short of the pause, where the line must still be waiting; the next wait
    // then sees it move on without a tap.
    engine.Step(int(pause * 60) - 6);
    EXPECT_TRUE(TapShown());
    EXPECT_EQ(ended, 0);
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }, 600), 0);
    EXPECT_EQ(talk->dialogLoc, 1);
    // Ten seconds, well past the pause, so an auto-advance that also answered questions would be
    // caught here.
    engine.Step(600);  // nobody answers: the answers stay up
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(ended, 0);
    talk->GoodButtonFunction();
    ASSERT_GT(StepUntil([&] { return ended == 1; }), 0);  // the last line went on by itself too
}

TEST_F(TalkingScriptTest, AutoAdvanceWaitsForAVoiceLongerThanTheTyping) {
    comforts::SetAutoAdvance(true);
    comforts::SetTextSpeed(comforts::TextSpeed::Instant);
    dialog.dialog = {Line("Short text, long voice.", -99, Clip("v", 5))};
    Start();
    ASSERT_GT(StepUntil([&] { return TapShown(); }), 0);
    // The limit of 1200 frames is 20 s, enough for the 5 s voice and the pause after it.
    const int frames = StepUntil([&] { return ended == 1; }, 1200);
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(manager->audioSource->isPlaying());
    // Typed at once, so the voice still had about 4 s to go when the tap control came.
    EXPECT_GT(frames, int((4 + comforts::Tuning().autoAdvancePause) * 60) - 30);
}

TEST_F(TalkingScriptTest, TheHistoryListsTheLinesAndAnswersInTheOrderTheyWereShown) {
    // Created before the conversation starts, so the history is there when the first line is
    // shown.
    auto& history = engine::GameObject::Create("History")->AddComponent<LineHistory>();
    dialog.dialog = {Line("Guilty? {ShowAd}", 0), Line("Then go.", -99), Line("Never shown.", -99)};
    dialog.greenButton = {Answer("Yes", 1)};
    dialog.redButton = {Answer("No", 2)};
    GroupHandler::FeatureRvSelection = true;  // the marker line asks its answers
    Start();
    ASSERT_GT(StepUntil([&] { return ButtonsShown(); }), 0);
    talk->GoodButtonFunction();
    ASSERT_GT(StepUntil([&] { return TapShown(); }), 0);
    const auto& entries = history.entries();
    // Two lines and the chosen answer: neither the red "No" nor the line it leads to may be
    // listed, as the player did not pick one or see the other.
    ASSERT_EQ(entries.size(), 3u);
    // The history gets the text as shown, with the marker cut out and the space before it kept.
    EXPECT_EQ(entries[0].text, "Guilty? ");
    EXPECT_STREQ(entries[0].speakerId.c_str(), speakers::kLawyer);
    EXPECT_EQ(entries[1].text, "Yes");
    EXPECT_TRUE(entries[1].answer);
    EXPECT_EQ(entries[2].text, "Then go.");
}

}  // namespace
}  // namespace verdict
