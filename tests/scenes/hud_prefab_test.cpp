// The HUD template: everything GeneralUI and MoneyManager reach is part of it, the popups start
// hidden, and what the player can see is on the screen and reads as English text from data.
#include "scenes/hud_prefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/store/errors.h"
#include "platform/store/temp_dir.h"
#include "platform/ui/draw_list.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

// The shared check measures canvas rectangles, so the tests run an engine step after showing
// something and before calling it.
struct HudPrefabTest : HudFixture {
    // Every button and label under `root` that is active, with a check of each.
    void ExpectReadableAndOnScreen(engine::GameObject& root) {
        const engine::Rect screen{0, 0, 1080, 1920};
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
            const engine::Rect r = button->gameObject().rectTransform()->CanvasRect();
            // Two opposite corners inside the screen mean that the whole rectangle is inside.
            EXPECT_TRUE(screen.Contains({r.x, r.y}) && screen.Contains({r.x + r.w, r.y + r.h}))
                << button->gameObject().Path() << " leaves the screen";
            EXPECT_GE(r.h, 80.f) << button->gameObject().Path() << " is too small to tap";
        }
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            // Text ids start with "hud.", so finding that in a label means the id was shown in
            // place of its text.
            EXPECT_EQ(text->text.find("hud."), std::string::npos)
                << text->gameObject().Path() << " shows an id";
            // A text's box stays clear of the buttons beside it, so no translation runs into one.
            const engine::Rect box = text->gameObject().rectTransform()->CanvasRect();
            for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
                // A button's own label lies within it by design, and a hidden button cannot be in
                // the way; neither counts as a collision.
                if (text->transform().IsChildOf(button->transform()) ||
                    !button->gameObject().activeInHierarchy())
                    continue;
                const engine::Rect r = button->gameObject().rectTransform()->CanvasRect();
                // The overlap on one axis is the smaller end minus the larger start. A box from
                // 100 to 400 and a button from 380 to 600 give 400 - 380 = 20; the result is
                // negative when they are apart.
                const float w = std::min(box.x + box.w, r.x + r.w) - std::max(box.x, r.x);
                const float h = std::min(box.y + box.h, r.y + r.h) - std::max(box.y, r.y);
                // Both overlaps must exceed 1 to count, so edges that merely touch or differ by
                // rounding are allowed.
                EXPECT_FALSE(w > 1 && h > 1)
                    << text->gameObject().Path() << " runs into " << button->gameObject().Path();
            }
            // These two get their content while the game runs, so they may be empty here; any
            // other label must already have text.
            const bool filledLater =
                text->gameObject().name() == "DayText" || text->gameObject().name() == "MoneyText";
            if (!filledLater) {
                EXPECT_FALSE(text->text.empty()) << text->gameObject().Path();
            }
        }
    }
};

TEST_F(HudPrefabTest, EveryReferenceOfTheInterfaceIsPartOfTheHud) {
    const engine::Handle<engine::GameObject> objects[] = {
        ui->noAdsAvailableUI, ui->settingsButtonObject, ui->settingsUI,        ui->notEnoughGemUI,
        ui->daySectionObject, ui->gemSectionObject,     ui->quitPopUp,         ui->voiceOversButton,
        ui->hapticsButton,    ui->dateLevelSymbol,      ui->specialCaseSymbol, ui->soundOnIcon,
        ui->soundOffIcon,     ui->voiceoverOnIcon,      ui->voiceoverOffIcon,  ui->hapticOnIcon,
        ui->hapticOffIcon,
    };
    for (const auto& object : objects) {
        // Asserted before use, because the next check reads through the handle.
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->transform().IsChildOf(hud->transform())) << object->Path();
    }
    EXPECT_FALSE(ui->passedLevelSprite.empty());
    ASSERT_TRUE(ui->dayText);
    // The day text must be the first child of the day section, so the order of the section's
    // children matters.
    EXPECT_EQ(&ui->dayText->gameObject(), &ui->daySectionObject->transform().GetChild(0)->gameObject());
    ASSERT_TRUE(money->moneyTmp);
    EXPECT_TRUE(money->moneyTmp->gameObject().transform().IsChildOf(ui->gemSectionObject->transform()));
    // The global RVManager has to be the component on this very HUD.
    EXPECT_EQ(RVManager::rvManager.get(), hud->GetComponent<RVManager>());
    EXPECT_EQ(ui->termsOfUseUrl, "https://verdict-game.example/terms-of-use");
}

TEST_F(HudPrefabTest, ThePopupsStartHiddenAndTheTopBarIsReadable) {
    for (const char* popup : {"SettingsPopup", "NotEnoughGemsPopup", "NoAdsPopup", "QuitPopup"})
        EXPECT_FALSE(Shown(popup)) << popup;
    // The bar is loaded and one frame is run before its visibility is checked.
    ui->LoadUI();
    engine.Step();
    EXPECT_TRUE(engine::IsVisibleOnScreen(*Find("SafeArea/TopBar/SettingsButton")));
    EXPECT_TRUE(engine::IsVisibleOnScreen(*Find("SafeArea/TopBar/GemSection/MoneyText")));
    EXPECT_TRUE(engine::IsVisibleOnScreen(*Find("SafeArea/TopBar/DaySection/DayText")));
    EXPECT_EQ(TextAt("SafeArea/TopBar/SettingsButton/Label")->text, "Settings");
    ExpectReadableAndOnScreen(*Find("SafeArea"));
}

TEST_F(HudPrefabTest, EachPopupIsReadableAndOnScreenWhenItOpens) {
    // The flag alone changes nothing on screen; UpdateIcons has to follow it to apply the choice.
    GroupHandler::FasterGameplayByRemovals = true;  // every toggle shows
    ui->UpdateIcons();
    for (const char* popup : {"SettingsPopup", "NotEnoughGemsPopup", "NoAdsPopup", "QuitPopup"}) {
        SCOPED_TRACE(popup);
        Find(popup)->SetActive(true);
        engine.Step();
        ExpectReadableAndOnScreen(*Find(popup));
        // Closed again, so that each popup is measured without the one before it.
        Find(popup)->SetActive(false);
    }
    EXPECT_EQ(TextAt("NotEnoughGemsPopup/Panel/Title")->text, "Not enough gems");
}

TEST_F(HudPrefabTest, TheSettingsPanelClosesUpAroundTheRowsThisPlayerDoesNotSee) {
    for (bool allRows : {false, true}) {
        SCOPED_TRACE(allRows ? "every toggle" : "sound only");
        GroupHandler::FasterGameplayByRemovals = allRows;
        ui->UpdateIcons();
        Find("SettingsPopup")->SetActive(true);
        engine.Step();
        // Collected in the order of the names below, which is top to bottom on the panel. The gap
        // check relies on that order.
        std::vector<engine::Rect> shown;
        for (const char* row :
             {"SoundButton", "VoiceOverButton", "HapticsButton", "TextSpeedButton", "AutoAdvanceButton",
              "MusicVolume", "VoiceVolume", "EffectsVolume", "TermsOfUseButton", "PrivacySettingsButton",
              "PrivacyPolicyButton", "CloseButton"}) {
            auto* go = Find(std::string("SettingsPopup/Panel/") + row);
            if (go && go->activeInHierarchy()) shown.push_back(go->rectTransform()->CanvasRect());
        }
        // Of the twelve names, eleven show with every toggle and nine without. It is an assertion
        // because front() and back() below need a list that is not empty.
        ASSERT_EQ(shown.size(), allRows ? 11u : 9u);
        for (size_t i = 1; i < shown.size(); ++i) {
            // The lower edge of the upper row minus the upper edge of the next. A row at y 900
            // above one at y 700 with height 150 gives 900 - 850 = 50, which passes.
            const float gap = shown[i - 1].y - (shown[i].y + shown[i].h);  // canvas y points up
            EXPECT_GT(gap, 0.f) << "row " << i << " overlaps the one above";
            EXPECT_LE(gap, 100.f) << "an empty gap above row " << i;
        }
        const engine::Rect panel = Find("SettingsPopup/Panel")->rectTransform()->CanvasRect();
        // The last row is the lowest and the first the highest, so these two checks bound all the
        // rows within the panel.
        EXPECT_GE(shown.back().y, panel.y);
        EXPECT_LE(shown.front().y + shown.front().h, panel.y + panel.h);
        // The tallest panel still fits the canvas and clears the bottom banner's 150 px.
        EXPECT_LE(panel.y + panel.h, 1920.f);
        EXPECT_GE(panel.y, 150.f);
        // Closed so that the second round opens the panel afresh with its own set of rows.
        Find("SettingsPopup")->SetActive(false);
    }
}

TEST_F(HudPrefabTest, APopupShowsAndTakesTapsOverAScreenDrawnAboveTheHud) {
    engine::GameObject* screen = engine::GameObject::CreateUI("RewardScreen");
    screen->rectTransform()->Stretch();
    // A stand-alone canvas with a high sorting order, filled by an image, imitates a screen that
    // covers the HUD.
    screen->AddComponent<engine::Canvas>().sortingOrder = 20;
    engine::GameObject* cover = engine::GameObject::CreateUI("Cover", &screen->transform());
    cover->rectTransform()->Stretch();
    cover->AddComponent<engine::Image>();
    ui->ShowNoAdsAvailableUI();
    engine.Step();
    engine::GameObject* ok = Find("NoAdsPopup/Panel/CloseButton");
    const engine::Vec2 at = ok->rectTransform()->CanvasRect().Center();
    auto list = engine::BuildDrawList(engine::World::Get());
    // Gives the index in the draw list of the topmost thing hit at the button's centre, or nothing
    // if there is none.
    const auto top = engine::TopHitIndex(list, at);
    ASSERT_TRUE(top.has_value());
    // The popup's button itself must be on top; if the cover were, the tap below could not reach
    // it.
    EXPECT_EQ(&list[*top].graphic->gameObject(), ok);
    Tap(ok);
    EXPECT_FALSE(Shown("NoAdsPopup"));
}

TEST_F(HudPrefabTest, AMalformedTuningFileIsReportedWithItsPlaceAndAMissingOneKeepsTheBuiltInLayout) {
    engine::testing::TempDir dir;
    std::filesystem::create_directories(dir / "tuning");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(dir / "tuning" / "hud.json") << "{\n  \"topBarHeight\": \"tall\"\n}\n";
    engine::TextResources broken{dir.path()};
    engine::SetResources(&broken);
    try {
        MakeHudPrefab();
        ADD_FAILURE() << "no error for a malformed tuning file";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("tuning/hud.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("topBarHeight"), std::string::npos) << e.what();
    }
    // The same resources stay in use with the file gone, so the second build meets a missing file,
    // which must not be an error.
    std::filesystem::remove(dir / "tuning" / "hud.json");
    engine::GameObject* built = engine::Instantiate(MakeHudPrefab());
    EXPECT_NE(built->GetComponent<GeneralUI>(), nullptr);
    // Gives the fixture's resources back before the local ones are destroyed at the end of the
    // test.
    engine::SetResources(&resources);
}

}  // namespace
}  // namespace verdict::testing
