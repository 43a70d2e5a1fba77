// The player's comforts in the HUD: the settings rows (text speed, auto-advance, volumes) store
// what the player chose and apply it at once; the line history lists the case's lines, holds the
// game while it is open and closes with the back key; the keys press only what a tap could reach.
#include <gtest/gtest.h>

#include "dialogue/line_history.h"
#include "flow/player_comforts.h"
#include "hud_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/store/pref_store.h"
#include "scenes/ui_kit.h"
#include "ui/choice_mark.h"
#include "ui/history_ui.h"

namespace verdict {
namespace {

using testing::HudFixture;
using ui_kit::Place;

// Drives the HUD as a player would, by taps, pointer presses and keys, and reads the outcome from
// the labels, the preference store, the audio buses and the clocks. Input is only queued at first
// and a frame has to run to deliver it, so the helpers queue and then step. The keyboard tests
// build on the same fixture, adding a small screen of buttons and, in the last one, a camera with
// objects in the world.
struct ComfortsUITest : HudFixture {
    void OpenSettings() {
        Tap(Find("SafeArea/TopBar/SettingsButton"));
        engine.Step();
    }
    void Key(engine::Key key) {
        engine.input().QueueKey(key);
        engine.Step();
    }
    // The row's name is the only part that varies: "VoiceVolume" looks up
    // "SettingsPopup/Panel/VoiceVolume/Slider". Null when there is no such object.
    engine::Slider* SliderOf(std::string_view row) {
        auto* go = Find(std::string("SettingsPopup/Panel/") + std::string(row) + "/Slider");
        return go ? go->GetComponent<engine::Slider>() : nullptr;
    }
};

TEST_F(ComfortsUITest, TheSettingsRowsStoreTheChoiceAndShowItWhenTheyOpenAgain) {
    OpenSettings();
    const char* valuePath = "SettingsPopup/Panel/TextSpeedButton/Value/Label";
    EXPECT_EQ(TextAt(valuePath)->text, "Normal");
    EXPECT_FALSE(prefs->HasKey(prefs::kTextSpeed)) << "opening the settings writes nothing";
    // From Normal, four taps go once round the cycle and end where they began. The label and the
    // stored lower-case word have to change together at each tap.
    const char* shown[] = {"Fast", "Instant", "Slow", "Normal"};
    const char* stored[] = {"fast", "instant", "slow", "normal"};
    for (int i = 0; i < 4; ++i) {
        Tap(Find("SettingsPopup/Panel/TextSpeedButton"));
        EXPECT_EQ(TextAt(valuePath)->text, shown[i]);
        EXPECT_EQ(prefs->GetString(prefs::kTextSpeed), stored[i]);
    }

    EXPECT_TRUE(Shown("SettingsPopup/Panel/AutoAdvanceButton/OffIcon"));
    Tap(Find("SettingsPopup/Panel/AutoAdvanceButton"));
    EXPECT_EQ(prefs->GetInt(prefs::kAutoAdvance), 1);
    EXPECT_TRUE(Shown("SettingsPopup/Panel/AutoAdvanceButton/OnIcon"));

    // Stored elsewhere (a restart reads the same store): the rows show it the next time.
    prefs->SetString(prefs::kTextSpeed, "slow");
    prefs->SetFloat(prefs::kVoiceVolume, 0.25f);
    // The two values went into the store past the open popup, so it is closed and opened again
    // before its rows are compared.
    Key(engine::Key::Escape);
    OpenSettings();
    EXPECT_EQ(TextAt(valuePath)->text, "Slow");
    EXPECT_FLOAT_EQ(SliderOf("VoiceVolume")->value(), 0.25f);
    EXPECT_EQ(TextAt("SettingsPopup/Panel/VoiceVolume/Percent")->text, "25%");
}

TEST_F(ComfortsUITest, DraggingAVolumeSliderReachesTheSourcesOfItsBusAtOnceAndIsStored) {
    OpenSettings();
    // Press at the left quarter of the voices' track.
    auto* track = Find("SettingsPopup/Panel/VoiceVolume/Slider");
    // The point is worked out from the track's own rectangle, so it follows the layout: a track
    // 400 wide that starts at x = 300 is pressed at x = 400.
    const engine::Rect r = track->rectTransform()->CanvasRect();
    const engine::Vec2 at{r.x + r.w * 0.25f, r.y + r.h * 0.5f};
    engine.input().QueuePointer(engine::PointerPhase::Down, at);
    engine.Step();
    engine.input().QueuePointer(engine::PointerPhase::Up, at);
    engine.Step();
    // The value comes from a pointer position, so anything from 0.23 to 0.27 passes. The bus is
    // read while the popup is still open, which shows that the change does not wait for it to
    // close.
    EXPECT_NEAR(prefs->GetFloat(prefs::kVoiceVolume), 0.25f, 0.02f);
    EXPECT_NEAR(engine.audio().busVolume(comforts::kVoiceBus), 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(engine.audio().busVolume(comforts::kMusicBus), 1.f);
    // Neither opening the popup nor moving the voices' slider may write the music's key.
    EXPECT_FALSE(prefs->HasKey(prefs::kMusicVolume));
}

TEST_F(ComfortsUITest, TheHistoryListsTheCaseHoldsTheGameAndTheBackKeyClosesIt) {
    auto* historyButton = Find("SafeArea/HistoryButton");
    // The button follows the presence of a case from frame to frame, so a frame has to run before
    // it is looked at.
    engine.Step();
    EXPECT_FALSE(historyButton->activeSelf()) << "no case, no history control";
    // Adding this component is what makes the history button appear. The static Record calls below
    // reach this same instance, as the check on `lines` shows.
    auto& lines = engine::GameObject::Create("Scenario Manager")->AddComponent<LineHistory>();
    engine.Step(2);
    EXPECT_TRUE(historyButton->activeSelf());

    for (int i = 1; i <= 30; ++i) LineHistory::Record(speakers::kLawyer, "Line " + std::to_string(i));
    LineHistory::RecordAnswer("Green answer");
    // Thirty spoken lines and the one answer.
    ASSERT_EQ(lines.entries().size(), 31u);
    auto& voice = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    // The clip is silent; it plays only so that its position can show later whether sound stood
    // still along with the clocks.
    voice.SetClip(engine::AudioClip::FromSamples("v", std::vector<float>(5000, 0.f), 1000));
    voice.Play();
    engine.Step(10);

    OpenSettings();
    // The shortcut follows the same rule as a tap on the history button: this press finds the
    // button covered and opens nothing, the next one comes after the popup has closed.
    Key(engine::Key::H);
    auto* history = hud->GetComponent<HistoryUI>();
    EXPECT_FALSE(history->isOpen()) << "the settings popup covers the history's control";
    Key(engine::Key::Escape);
    Key(engine::Key::H);
    ASSERT_TRUE(history->isOpen());
    EXPECT_TRUE(Shown("HistoryPopup"));
    // Opened at the newest lines, the judge's answer last, in the player's language.
    const auto rows = history->ShownRows();
    // Stops the test here if there are too few rows, because the checks below index from the end
    // of the list.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.back(), "You\nGreen answer");
    EXPECT_EQ(rows[rows.size() - 2], "Lawyer\nLine 30");
    // The 31 entries do not all fit, so a list opened at its newest end cannot start at entry 0.
    EXPECT_GT(history->firstShown(), 0);

    // Taken with the history open. After 120 frames both clocks and the voice must stand exactly
    // here. The real-time clock is held as well, which a time scale of 0 would not do, so waits
    // counted in real time stop too.
    const double time = engine.clock().time(), real = engine.clock().realTime();
    const float voiceAt = voice.time();
    engine.Step(120);
    EXPECT_DOUBLE_EQ(engine.clock().time(), time);
    EXPECT_DOUBLE_EQ(engine.clock().realTime(), real);
    EXPECT_FLOAT_EQ(voice.time(), voiceAt);
    EXPECT_TRUE(engine.audio().paused());

    // Scrolling back to the first line and no further.
    for (int i = 0; i < 40; ++i) Key(engine::Key::Up);
    EXPECT_EQ(history->firstShown(), 0);
    EXPECT_EQ(history->ShownRows().front(), "Lawyer\nLine 1");

    Key(engine::Key::Escape);
    EXPECT_FALSE(history->isOpen());
    EXPECT_FALSE(Shown("HistoryPopup"));
    EXPECT_FALSE(Shown("QuitPopup")) << "the back key closed the history, not the game";
    // The same readings have to move on past the values noted before, so closing the history
    // releases the clock and the voice together.
    engine.Step(30);
    EXPECT_GT(engine.clock().time(), time);
    EXPECT_GT(voice.time(), voiceAt);
    EXPECT_FALSE(engine.audio().paused());
}

// A small screen of its own over the HUD: two marked answers, or one lone button.
struct KeyboardTest : ComfortsUITest {
    // Press counts, raised by the buttons' callbacks, which hold `this`.
    int green = 0, red = 0, lone = 0;
    engine::GameObject *greenButton = nullptr, *redButton = nullptr, *loneButton = nullptr;
    void SetUp() override {
        ComfortsUITest::SetUp();
        auto* canvas = ui_kit::MakeCanvas("Screen", 5);
        greenButton = ui_kit::MakeButton("Green", canvas, Place::Bottom({0, 500}, {900, 170}), "Yes",
                                         {0, 1, 0, 1}, 50, [this] { ++green; });
        redButton = ui_kit::MakeButton("Red", canvas, Place::Bottom({0, 300}, {900, 170}), "No", {1, 0, 0, 1},
                                       50, [this] { ++red; });
        // The mark gives an answer its side. The digit keys depend on it, and so does the icon
        // that the first test finds under ChoiceIcon/Glyph.
        ui_kit::MarkChoice(greenButton, ui_kit::ChoiceSide::Green);
        ui_kit::MarkChoice(redButton, ui_kit::ChoiceSide::Red);
        loneButton = ui_kit::MakeButton("Continue", canvas, Place::Center({0, 0}, {600, 170}), "Continue",
                                        {0, 0, 1, 1}, 50, [this] { ++lone; });
        // Hidden at the start, so each test begins with the two answers; those about a lone button
        // switch it on themselves.
        loneButton->SetActive(false);
        engine.Step();
    }
};

// After one good press of each key, one condition is taken away at a time, and the count has to
// stay at 1 each time.
TEST_F(KeyboardTest, OneAndTwoPressTheGreenAndTheRedAnswerOnlyWhenATapCouldReachThem) {
    Key(engine::Key::Digit1);
    Key(engine::Key::Digit2);
    EXPECT_EQ(green, 1);
    EXPECT_EQ(red, 1);
    EXPECT_EQ(lone, 0);

    redButton->GetComponent<engine::Button>()->interactable = false;
    Key(engine::Key::Digit2);
    EXPECT_EQ(red, 1) << "not interactable";
    greenButton->SetActive(false);
    Key(engine::Key::Digit1);
    EXPECT_EQ(green, 1) << "not active";
    // Active again, so that the popup is the only thing left between the key and the answer.
    greenButton->SetActive(true);
    OpenSettings();  // the popup covers the answers
    Key(engine::Key::Digit1);
    EXPECT_EQ(green, 1) << "covered";
    // Both answers keep their side's icon: a tick for green, a cross for red.
    EXPECT_EQ(
        greenButton->transform().Find("ChoiceIcon/Glyph")->gameObject().GetComponent<engine::Image>()->sprite,
        "check");
    EXPECT_EQ(
        redButton->transform().Find("ChoiceIcon/Glyph")->gameObject().GetComponent<engine::Image>()->sprite,
        "cross");
}

TEST_F(KeyboardTest, SpaceAndEnterPressTheSingleButtonTheGameWaitsForAndNothingWhenThereAreMore) {
    Key(engine::Key::Space);
    EXPECT_EQ(green + red, 0) << "two answers: Space chooses neither";
    greenButton->SetActive(false);
    redButton->SetActive(false);
    loneButton->SetActive(true);
    Key(engine::Key::Space);  // the top bar's own buttons do not count
    Key(engine::Key::Enter);
    // One press from Space and one from Enter.
    EXPECT_EQ(lone, 2);
    // Green now stands beside the lone button, so there are two candidates. The sum stays at 2
    // only if neither of them is pressed.
    greenButton->SetActive(true);
    Key(engine::Key::Space);
    EXPECT_EQ(lone + green, 2) << "several buttons and none marked: nothing";
    // Green stays active, so it is the mark that decides here, not the number of buttons.
    loneButton->AddComponent<KeyboardDefault>();
    Key(engine::Key::Space);
    EXPECT_EQ(lone, 3) << "the marked default among several";
    OpenSettings();
    Key(engine::Key::Enter);
    EXPECT_EQ(lone, 3) << "the settings popup covers it and offers several buttons";
}

// Counts its mouse-down calls in a counter owned by the test; `downs` has to be set before the
// first tap, as it is followed without a check.
struct Knocked : engine::Component {
    int* downs = nullptr;
    void OnMouseDown() override { ++*downs; }
};

// With both answers hidden, Space and Enter go on to the world. The test then takes each condition
// in turn: the mark switched off, a button waiting, a popup on top, a second marked object, and an
// object out of view.
TEST_F(KeyboardTest, WithNoButtonWaitingSpaceTapsTheOneMarkedThingInSightOfTheWorld) {
    greenButton->SetActive(false);
    redButton->SetActive(false);
    auto* camera = engine::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    int downs = 0, signs = 0;
    auto* stamp = engine::GameObject::Create("Stamp");
    // In front of the camera. The last case uses z = -10 instead, which is behind it.
    stamp->transform().localPosition = {0, 0, 10};
    stamp->AddComponent<engine::BoxCollider>();
    stamp->AddComponent<Knocked>().downs = &downs;
    auto& stampKey = stamp->AddComponent<KeyboardTap>();
    engine.Step();

    Key(engine::Key::Space);
    EXPECT_EQ(downs, 1);
    stampKey.SetEnabled(false);  // a block gone dark
    Key(engine::Key::Enter);
    EXPECT_EQ(downs, 1) << "not marked now";
    stampKey.SetEnabled(true);
    loneButton->SetActive(true);
    Key(engine::Key::Space);
    EXPECT_EQ(lone, 1);
    EXPECT_EQ(downs, 1) << "a button waiting goes first";
    loneButton->SetActive(false);
    OpenSettings();
    Key(engine::Key::Space);
    EXPECT_EQ(downs, 1) << "covered by the popup";
    Key(engine::Key::Escape);

    auto* outline = engine::GameObject::Create("Outline");
    outline->transform().localPosition = {2, 0, 10};
    outline->AddComponent<engine::BoxCollider>();
    outline->AddComponent<KeyboardTap>().onKey = [&] { ++signs; };
    engine.Step();
    Key(engine::Key::Space);
    // `downs` is 1 from the first press and `signs` is still 0, so the sum would show a press on
    // either object.
    EXPECT_EQ(downs + signs, 1) << "two marked things: neither";
    // Leaves the outline as the only marked thing. It has no Knocked component, and its press is
    // seen through onKey alone.
    stamp->SetActive(false);
    Key(engine::Key::Space);
    EXPECT_EQ(signs, 1) << "onKey runs instead of a tap";
    outline->transform().localPosition = {0, 0, -10};  // behind the camera
    Key(engine::Key::Space);
    EXPECT_EQ(signs, 1) << "out of sight";
}

}  // namespace
}  // namespace verdict
