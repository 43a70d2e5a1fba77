// GeneralUI on the real HUD: the settings toggles, the day row, the back stack and the device's
// back key, the popups, and the 200-gem offer of the not-enough-gems popup.
#include "ui/general_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

using Outcome = engine::HouseAds::RewardedOutcome;

// Exercises the HUD's general controls, partly by calling the handlers and partly by tapping the
// real buttons, and checks the stored settings, the objects shown, the gem balance and the time
// scale. Many tests turn on the back stack: an open popup has an entry there, the back key acts on
// the newest one, and a popup closed in some other way must not leave its entry behind. With an
// empty stack the back key brings up the quit popup. The last tests add a case manager, whose
// crowd and scenario they set by hand.
struct GeneralUITest : HudFixture {
    // The first scene writes these on a fresh install.
    void FirstRunSettings() {
        prefs->SetInt(prefs::kIsAudioOn, 1);
        prefs->SetInt(prefs::kIsVoiceOversOn, 1);
        prefs->SetInt(prefs::kIsHapticsOn, 0);
    }
    void PressKey(engine::Key key) {
        engine.input().QueueKey(key);
        engine.Step();
    }
    // Child 0 of the row is the day text, so 1 to 4 are the phase dots. The reference points into
    // the dot's image and ends with that HUD.
    const std::string& DotSprite(int i) const {
        return Find("SafeArea/TopBar/DaySection")
            ->transform()
            .GetChild(size_t(i))
            ->gameObject()
            .GetComponent<engine::Image>()
            ->sprite;
    }
};

TEST_F(GeneralUITest, FirstRunShowsSoundOnAndOnlyTheFasterGroupSeesTheOtherToggles) {
    for (bool fasterGroup : {false, true}) {
        SCOPED_TRACE(fasterGroup ? "FasterGameplayByRemovals" : "other groups");
        GroupHandler::FasterGameplayByRemovals = fasterGroup;
        FirstRunSettings();
        // A second HUD, built after the group and the settings have been set, so that it starts
        // out with them.
        engine::GameObject* second = BuildHud();
        engine.Step(2);  // icons follow at the end of the first frame
        // Looks below `second`, because the fixture's own HUD has objects at the same paths.
        auto shown = [&](const char* path) {
            return second->transform().Find(path)->gameObject().activeSelf();
        };
        EXPECT_TRUE(shown("SettingsPopup/Panel/SoundButton/OnIcon"));
        EXPECT_FALSE(shown("SettingsPopup/Panel/SoundButton/OffIcon"));
        EXPECT_EQ(shown("SettingsPopup/Panel/VoiceOverButton"), fasterGroup);
        EXPECT_EQ(shown("SettingsPopup/Panel/HapticsButton"), fasterGroup);
        if (fasterGroup) {
            EXPECT_TRUE(shown("SettingsPopup/Panel/VoiceOverButton/OnIcon"));
            EXPECT_TRUE(shown("SettingsPopup/Panel/HapticsButton/OffIcon"));
            EXPECT_FALSE(shown("SettingsPopup/Panel/HapticsButton/OnIcon"));
        }
        // Removed before the next round, so that the HUDs of the two groups never stand side by
        // side.
        engine::Destroy(second);
        engine.Step();
    }
}

TEST_F(GeneralUITest, TogglesStoreTheirSettingAndSwapTheirIcons) {
    GroupHandler::FasterGameplayByRemovals = true;
    FirstRunSettings();
    ui->OnClickSoundButton();
    EXPECT_EQ(prefs->GetInt(prefs::kIsAudioOn), 0);
    EXPECT_TRUE(Find("SettingsPopup/Panel/SoundButton/OffIcon")->activeSelf());
    ui->OnClickSoundButton();
    EXPECT_EQ(prefs->GetInt(prefs::kIsAudioOn), 1);
    EXPECT_TRUE(Find("SettingsPopup/Panel/SoundButton/OnIcon")->activeSelf());

    ui->OnClickVoiceoverButton();
    EXPECT_EQ(prefs->GetInt(prefs::kIsVoiceOversOn), 0);
    EXPECT_TRUE(Find("SettingsPopup/Panel/VoiceOverButton/OffIcon")->activeSelf());
    ui->OnClickVoiceoverButton();
    EXPECT_EQ(prefs->GetInt(prefs::kIsVoiceOversOn), 1);

    prefs->SetInt(prefs::kIsHapticsOn, 7);  // anything but 1 counts as off
    // The press has to store exactly 1; flipping the number by arithmetic, as in 1 - 7, would
    // leave -6.
    ui->OnClickHapticsButton();
    EXPECT_EQ(prefs->GetInt(prefs::kIsHapticsOn), 1);
    EXPECT_TRUE(Find("SettingsPopup/Panel/HapticsButton/OnIcon")->activeSelf());
}

TEST_F(GeneralUITest, OutsideTheFasterGroupTheVoiceOverToggleOnlyTurnsOff) {
    // Starts from off. In the faster group the same press turned the voices on again in the test
    // above; here it must leave 0.
    prefs->SetInt(prefs::kIsVoiceOversOn, 0);
    ui->OnClickVoiceoverButton();
    EXPECT_EQ(prefs->GetInt(prefs::kIsVoiceOversOn), 0);
}

TEST_F(GeneralUITest, DayRowMarksThePassedPhasesButNeverTheLastChild) {
    struct Case {
        int levelIndex;
        int marked;  // dots 1..marked carry the passed sprite
    };
    // The index is held between 0 and the four dots: 3 marks three, 4 and 9 both mark four, and -1
    // marks none.
    for (Case c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{9, 4}, Case{-1, 0}}) {
        SCOPED_TRACE(c.levelIndex);
        // A fresh HUD for each round, so dots marked in the round before cannot pass for this
        // one's. `hud` and `ui` both have to be set to the new one, as the old objects are gone.
        engine::Destroy(hud);
        engine.Step();
        hud = BuildHud();
        ui = hud->GetComponent<GeneralUI>();
        prefs->SetInt(prefs::kLevelIndex, c.levelIndex);
        prefs->SetInt(prefs::kTotalLevelIndex, 12);
        ui->LoadUI();
        auto& day = Find("SafeArea/TopBar/DaySection")->transform();
        ASSERT_EQ(day.childCount(), 6u) << "day text, four phase dots, end symbols";
        // For index 3, dots 1 to 3 carry the passed sprite and dot 4 keeps "phase_dot".
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(DotSprite(i), i <= c.marked ? ui->passedLevelSprite : "phase_dot") << "dot " << i;
        EXPECT_EQ(day.GetChild(5)->name(), "EndSymbol");
        EXPECT_EQ(TextAt("SafeArea/TopBar/DaySection/DayText")->text, "Day 12");
        EXPECT_EQ(ui->_tempLocalizationString, "Day 12");
    }
}

// The day of a damaged save reads as its nearest valid value: the first day is 1.
TEST_F(GeneralUITest, TheDayOfADamagedSaveReadsAsTheNearestRealDay) {
    // Values below 1 are raised to 1, and the largest int comes through unchanged, so nothing may
    // be added to it on the way to the label.
    for (auto [stored, shown] : {std::pair<int, const char*>{-1, "Day 1"},
                                 {0, "Day 1"},
                                 {std::numeric_limits<int>::min(), "Day 1"},
                                 {std::numeric_limits<int>::max(), "Day 2147483647"}}) {
        SCOPED_TRACE(stored);
        prefs->SetInt(prefs::kTotalLevelIndex, stored);
        ui->LoadUI();
        EXPECT_EQ(TextAt("SafeArea/TopBar/DaySection/DayText")->text, shown);
    }
}

TEST_F(GeneralUITest, HideAndShowSwitchTheWholeTopBarAndTheEndSymbolFollowsTheCase) {
    ui->HideUI();
    EXPECT_FALSE(Shown("SafeArea/TopBar/SettingsButton"));
    EXPECT_FALSE(Shown("SafeArea/TopBar/GemSection"));
    EXPECT_FALSE(Shown("SafeArea/TopBar/DaySection"));
    ui->ShowUI();
    EXPECT_TRUE(Shown("SafeArea/TopBar/SettingsButton"));
    EXPECT_TRUE(Shown("SafeArea/TopBar/GemSection"));
    EXPECT_TRUE(Shown("SafeArea/TopBar/DaySection"));
    EXPECT_TRUE(Shown("SafeArea/TopBar/DaySection/EndSymbol/SpecialCaseSymbol"))
        << "no date follows this case";
    EXPECT_FALSE(Shown("SafeArea/TopBar/DaySection/EndSymbol/DateSymbol"));

    GroupHandler::DateAfterEachCase = true;  // no boot controller: no date locations left
    ui->ShowUI();
    EXPECT_FALSE(Shown("SafeArea/TopBar/DaySection/EndSymbol/DateSymbol"));
    EXPECT_TRUE(Shown("SafeArea/TopBar/DaySection/EndSymbol/SpecialCaseSymbol"));
}

TEST_F(GeneralUITest, BackWithNothingOpenShowsTheQuitPopupOnEitherKey) {
    for (engine::Key key : {engine::Key::Escape, engine::Key::Backspace}) {
        // Hidden directly and not through the back stack, so the second key also starts with no
        // popup on screen.
        Find("QuitPopup")->SetActive(false);
        PressKey(key);
        EXPECT_TRUE(Shown("QuitPopup"));
        EXPECT_TRUE(Logged("Back Button Pressed"));
    }
    Tap(Find("QuitPopup/Panel/StayButton"));
    EXPECT_FALSE(Shown("QuitPopup"));
}

TEST_F(GeneralUITest, BackWithTheSettingsOpenClosesThemAndNotTheGame) {
    Tap(Find("SafeArea/TopBar/SettingsButton"));
    ASSERT_TRUE(Shown("SettingsPopup"));
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown("SettingsPopup"));
    EXPECT_FALSE(Shown("QuitPopup"));
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(Shown("QuitPopup")) << "the stack is empty again";
}

TEST_F(GeneralUITest, ThePopupsCloseNewestFirstAndAPopupClosedByItsOwnButtonLeavesNoEntry) {
    ui->ShowNotEnoughGemsUI();
    ui->ShowNoAdsAvailableUI();
    // The entry has to go together with the popup. If it stayed, the home press below would be
    // spent on the no-ads popup, already closed, and the gems popup would remain.
    Tap(Find("NoAdsPopup/Panel/CloseButton"));  // hides only itself
    EXPECT_FALSE(Shown("NoAdsPopup"));
    EXPECT_TRUE(Shown("NotEnoughGemsPopup"));

    ui->OnClickHomeButton();  // the popup that is really on top
    EXPECT_FALSE(Shown("NotEnoughGemsPopup"));
    EXPECT_TRUE(ui->backButtonActions.empty());
    // Unlike the back key, the home button does not fall back to the quit popup when the stack is
    // empty. Closing a no-ads popup that is not open must not bring it up either.
    ui->OnClickHomeButton();  // an empty stack does nothing
    ui->OnClickCloseNoAdsAvailableUI();
    EXPECT_FALSE(Shown("QuitPopup"));
}

// However a popup closes, the next back press acts on what is really on top: here the quit
// popup, as nothing else is open.
TEST_F(GeneralUITest, APopupClosedByAnyMeansLeavesTheBackKeyToWhatIsOnTop) {
    // `popup` is null for the case that destroys its object: there is nothing left to look up, so
    // both checks of its visibility are skipped.
    struct Case {
        const char* how;
        std::function<void()> open, close;
        const char* popup;
    };
    const std::vector<Case> cases{
        {"gems popup, its close button", [&] { ui->ShowNotEnoughGemsUI(); },
         [&] { Tap(Find("NotEnoughGemsPopup/Panel/CloseButton")); }, "NotEnoughGemsPopup"},
        {"gems popup, a closed video",
         [&] {
             ads().SetRewardedOutcome(Outcome::kClosed);
             ui->ShowNotEnoughGemsUI();
         },
         [&] {
             Tap(Find("NotEnoughGemsPopup/Panel/WatchVideoButton"));
             // Gives the outcome of the video a few frames to arrive and close the popup.
             engine.Step(3);
         },
         "NotEnoughGemsPopup"},
        {"no-ads popup, its OK button", [&] { ui->ShowNoAdsAvailableUI(); },
         [&] { Tap(Find("NoAdsPopup/Panel/CloseButton")); }, "NoAdsPopup"},
        {"settings, their close button", [&] { Tap(Find("SafeArea/TopBar/SettingsButton")); },
         [&] { Tap(Find("SettingsPopup/Panel/CloseButton")); }, "SettingsPopup"},
        {"quit popup, its stay button", [&] { PressKey(engine::Key::Escape); },
         [&] { Tap(Find("QuitPopup/Panel/StayButton")); }, "QuitPopup"},
        {"gems popup, destroyed", [&] { ui->ShowNotEnoughGemsUI(); },
         [&] {
             // This case stands last because the HUD has no gems popup after it.
             engine::Destroy(Find("NotEnoughGemsPopup"));
             engine.Step();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.open();
        engine.Step();
        if (c.popup) {
            ASSERT_TRUE(Shown(c.popup));
        }
        c.close();
        if (c.popup) {
            ASSERT_FALSE(Shown(c.popup));
        }
        // Checked before the key press: an entry left over would take the Escape for itself, and
        // the quit popup would not appear.
        EXPECT_TRUE(ui->backButtonActions.empty());
        PressKey(engine::Key::Escape);
        EXPECT_TRUE(Shown("QuitPopup"));
        PressKey(engine::Key::Escape);  // back on the quit popup closes it
        EXPECT_FALSE(Shown("QuitPopup"));
    }
}

TEST_F(GeneralUITest, TheNoAdsCloseButtonResumesTheGame) {
    ui->ShowNoAdsAvailableUI();
    // Stopped only after the popup is open, so the time scale of 1 below must come from the close
    // button.
    engine::Time::SetTimeScale(0);
    Tap(Find("NoAdsPopup/Panel/CloseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(GeneralUITest, TheGemOfferAddsExactlyTwoHundredForAWatchedVideoAndClosesEitherWay) {
    struct Case {
        Outcome outcome;
        int gained;
    };
    for (Case c : {Case{Outcome::kWatched, 200}, Case{Outcome::kClosed, 0}}) {
        SCOPED_TRACE(c.gained);
        // Read afresh in each round, because the 200 gems of the first are still there in the
        // second.
        const int before = Balance();
        ads().SetRewardedOutcome(c.outcome);
        ui->ShowNotEnoughGemsUI();
        engine.Step();
        Tap(Find("NotEnoughGemsPopup/Panel/WatchVideoButton"));
        // Stopped after the tap, so the outcome has to arrive while game time stands still, and
        // the 1 checked below shows that the end of the offer resumes the game.
        engine::Time::SetTimeScale(0);
        engine.Step(3);
        EXPECT_EQ(Balance(), before + c.gained);
        EXPECT_FALSE(Shown("NotEnoughGemsPopup"));
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        // The count runs on over both rounds and includes a video closed early: 1 after the first
        // round and 2 after the second, though only the first one paid.
        EXPECT_EQ(ads().ShownCount(engine::HouseAds::AdKind::kRewardedVideo, "Lobby_ExtraGem_200"),
                  c.outcome == Outcome::kWatched ? 1 : 2);
        // The balance is right at once, but the number on screen gets time to catch up before it
        // is compared.
        Seconds(2.5);
        EXPECT_EQ(Counter(), std::to_string(before + c.gained));
    }
}

TEST_F(GeneralUITest, TheGemOfferWithoutAVideoShowsTheNoAdsPopupOverTheGemPopup) {
    ads().SetRewardedReady(false);
    ui->ShowNotEnoughGemsUI();
    engine.Step();
    Tap(Find("NotEnoughGemsPopup/Panel/WatchVideoButton"));
    // With no video ready, the notice opens over the offer without closing it, and the balance
    // stays as it was.
    EXPECT_TRUE(Shown("NoAdsPopup"));
    EXPECT_TRUE(Shown("NotEnoughGemsPopup"));
    EXPECT_EQ(Balance(), 100);
}

TEST_F(GeneralUITest, TheSettingsShowEitherTheLinksOrThePrivacySettingsByConsent) {
    struct Case {
        engine::Consent consent;
        bool privacySettings;
    };
    // Only the two answers to the consent question bring up the privacy settings. An unknown state
    // is treated like the under-age and not-eligible ones and shows the two links.
    const Case cases[] = {{engine::Consent::kPersonalised, true},
                          {engine::Consent::kNonPersonalised, true},
                          {engine::Consent::kUnderAge, false},
                          {engine::Consent::kNotEligible, false},
                          {engine::Consent::kUnknown, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ConsentName(c.consent)));
        ads().SetConsent(c.consent);
        ui->OnClickSettingsButton();
        EXPECT_EQ(Shown("SettingsPopup/Panel/PrivacySettingsButton"), c.privacySettings);
        EXPECT_EQ(Shown("SettingsPopup/Panel/TermsOfUseButton"), !c.privacySettings);
        EXPECT_EQ(Shown("SettingsPopup/Panel/PrivacyPolicyButton"), !c.privacySettings);
        // Closes the settings, so the next round opens them anew under its own consent.
        ui->OnClickHomeButton();
    }
}

TEST_F(GeneralUITest, TheLinksOpenTheAddressesOfTheBuildSettings) {
    engine::UrlOpener opener(true);
    engine::UrlOpener::current = &opener;
    ui->OnClickSettingsButton();
    engine.Step();
    Tap(Find("SettingsPopup/Panel/TermsOfUseButton"));
    Tap(Find("SettingsPopup/Panel/PrivacyPolicyButton"));
    // Taken back before the ASSERT, which may leave the test early: `opener` is a local, and the
    // static pointer would outlive it.
    engine::UrlOpener::current = nullptr;
    ASSERT_EQ(opener.opened().size(), 2u);
    EXPECT_EQ(opener.opened()[0], "https://verdict-game.example/terms-of-use");
    EXPECT_EQ(opener.opened()[1], "https://verdict-game.example/privacy-policy");
}

TEST_F(GeneralUITest, TheQuitButtonAsksTheApplicationToEnd) {
    // The request is kept outside the HUD, so it is cleared on both sides: an old one would make
    // the check pass by itself, and this one would carry over into later tests.
    engine::Application::ResetQuit();
    ui->OnClickBackButton();
    engine.Step();
    Tap(Find("QuitPopup/Panel/QuitButton"));
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ResetQuit();
}

struct GeneralUIInCaseTest : HudCaseFixture {};

TEST_F(GeneralUIInCaseTest, TurningSoundOffSilencesTheCrowdAtOnceAndOnRestoresItsLevel) {
    auto& crowd = engine::GameObject::Create("Crowd")->AddComponent<engine::AudioSource>();
    manager->currentCrowd = &crowd;
    // The level to come back to depends on currentCrowdLevelDown: 0.1 when it is set and 1 when it
    // is not. Restoring 1 in both cases would undo the lowering.
    for (bool loweredByTheGavel : {false, true}) {
        SCOPED_TRACE(loweredByTheGavel ? "crowd turned down" : "crowd at full volume");
        prefs->SetInt(prefs::kIsAudioOn, 1);
        manager->isAudioOn = true;
        manager->currentCrowdLevelDown = loweredByTheGavel;
        crowd.volume = loweredByTheGavel ? 0.1f : 1.f;

        // The volume, the manager's flag and the stored setting have to change together on each
        // press.
        ui->OnClickSoundButton();
        EXPECT_EQ(crowd.volume, 0.f);
        EXPECT_FALSE(manager->isAudioOn);
        EXPECT_EQ(prefs->GetInt(prefs::kIsAudioOn), 0);

        ui->OnClickSoundButton();
        EXPECT_FLOAT_EQ(crowd.volume, loweredByTheGavel ? 0.1f : 1.f);
        EXPECT_TRUE(manager->isAudioOn);
        EXPECT_EQ(prefs->GetInt(prefs::kIsAudioOn), 1);
    }
}

TEST_F(GeneralUIInCaseTest, TheEndSymbolTellsWhetherADateOrASpecialCaseFollows) {
    struct Case {
        const char* name;
        bool hasDate, special;
        bool dateSymbol, specialSymbol;
    };
    // A date in the scenario shows the date symbol. Without one the special-case symbol appears,
    // unless the current case is itself the special one, when neither does.
    const Case cases[] = {
        {"a date follows", true, false, true, false},
        {"a normal case", false, false, false, true},
        {"a special case", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario scenario;
        if (c.hasDate) scenario.DateLevelDialog = DialogEventC{};
        manager->currentScenario = &scenario;
        manager->specialCaseSelected = c.special;
        // Both start hidden, so a symbol seen after ShowUI was switched on by that call and is not
        // left from the round before.
        Find("SafeArea/TopBar/DaySection/EndSymbol/DateSymbol")->SetActive(false);
        Find("SafeArea/TopBar/DaySection/EndSymbol/SpecialCaseSymbol")->SetActive(false);
        ui->ShowUI();
        EXPECT_EQ(Shown("SafeArea/TopBar/DaySection/EndSymbol/DateSymbol"), c.dateSymbol);
        EXPECT_EQ(Shown("SafeArea/TopBar/DaySection/EndSymbol/SpecialCaseSymbol"), c.specialSymbol);
        // `scenario` ends with this round, so the manager must not keep its address.
        manager->currentScenario = nullptr;
    }
}

}  // namespace
}  // namespace verdict::testing
