// Sections: day row · special-case selection · main menu · assembly
#include "scenes/lobby_scene.h"

#include "content/interface_text.h"
#include "flow/level_transition.h"
#include "platform/core/rect_transform.h"
#include "platform/render/camera.h"
#include "scenes/developer_prefab.h"
#include "scenes/hud_prefab.h"
#include "scenes/lobby_office.h"
#include "scenes/lobby_screens.h"
#include "scenes/lobby_tuning.h"
#include "scenes/palette.h"
#include "scenes/scene_common.h"
#include "scenes/ui_kit.h"
#include "ui/bottom_ui_objects.h"
#include "ui/choice_mark.h"
#include "ui/general_ui.h"
#include "ui/lobby_ui.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using ui_kit::Place;

namespace {

constexpr Color kPanel{0.24f, 0.19f, 0.16f, 0.96f};
constexpr Color kPlay{0.18f, 0.62f, 0.32f, 1};
constexpr Color kWatch{0.85f, 0.55f, 0.15f, 1};
constexpr Color kMenu{0.2f, 0.45f, 0.85f, 1};
constexpr Color kRowBack{0.07f, 0.09f, 0.15f, 0.72f};

// --- day row ---

void BuildDayRow(GameObject* parent, LobbyUI& lobby, const LobbyTuning& t) {
    // A tuned count of zero or less still gives one dot, so the row never consists of the star
    // alone.
    const int dots = std::max(1, t.phaseDotCount);
    // The row holds the dots plus the closing star, so it is dots + 1 steps wide with 80 px to
    // spare: 4 dots at a spacing of 100 give 580.
    const float width = t.phaseDotSpacing * float(dots + 1) + 80;
    auto* row = ui_kit::MakeImage("DaySection", parent, Place::Top({0, t.dayRowTop}, {width, 190}), kRowBack);
    auto* day = ui_kit::MakeText("DayText", row, Place::Top({0, 8}, {width, 96}), "", t.dayTextSize);
    lobby.dayText = day->GetComponent<engine::Text>();
    // Centres the dots + 1 places about the middle of the row; i = dots is the star's place. With
    // 4 dots at a spacing of 100 the dots stand at -200, -100, 0 and 100 and the star at 200.
    auto x = [&](int i) { return (float(i) - float(dots) * 0.5f) * t.phaseDotSpacing; };
    for (int i = 0; i < dots; ++i) {
        auto* dot = ui_kit::MakeImage("Dot" + std::to_string(i + 1), row,
                                      Place::Center({x(i), -45}, {t.phaseDotSize, t.phaseDotSize}),
                                      Color::White(), "phase_dot");
        // Stored left to right; the star is not added, so dayDots holds the dots alone.
        lobby.dayDots.push_back(dot->GetComponent<engine::Image>());
    }
    ui_kit::MakeImage("End", row, Place::Center({x(dots), -45}, {t.phaseDotSize + 10, t.phaseDotSize + 10}),
                      {1, 0.85f, 0.4f, 1}, "star");
}

// --- special-case selection ---

// The special-case selection page, its parts handed to the play control.
GameObject* BuildSelectionPopup(GameObject* canvas, LevelTransition& transition) {
    // No button gets a click callback here. The pieces go into LevelTransition's fields, and the
    // page, its skip button and the played marks start hidden.
    auto* popup = ui_kit::MakeElement("RvSelection", canvas, Place::Fill());
    // Opaque: the lobby behind (its day, its Play) must not ghost through the choice.
    auto* panel = ui_kit::MakeImage("Panel", popup, Place::Fill(), {0, 0, 0, 1});
    ui_kit::Localized(ui_kit::MakeText("Title", panel, Place::Top({0, 180}, {1000, 120}), "", 70),
                      InterfaceText::Get("lobby.choose_case"));
    auto* skip =
        ui_kit::MakeButton("Skip", popup, Place::Bottom({0, 190}, {420, 140}), "", {0.4f, 0.4f, 0.45f, 1});
    ui_kit::Localized(skip, InterfaceText::Get("lobby.skip"));
    skip->SetActive(false);
    transition.rvSelectionSkip = skip->GetComponent<engine::Button>();
    // Each slot top to bottom: photo, name, job, then the watch button (or the played mark in its
    // place); nothing overlaps, and the skip control stays above the banner ad.
    for (int s = 0; s < 4; ++s) {
        // Two by two, in reading order: slot 1 at (-250, 290), 2 at (250, 290), 3 at (-250, -300),
        // 4 at (250, -300). At 460 x 560 a slot leaves 40 px between the columns and 30 px between
        // the rows.
        float x = (s % 2 == 0) ? -250.f : 250.f;
        float y = (s < 2) ? 290.f : -300.f;
        auto* slot = ui_kit::MakeImage("Slot" + std::to_string(s + 1), popup,
                                       Place::Center({x, y}, {460, 560}), kPanel);
        // Sits inside the strip the watch group uses (44 to 124 px from the slot's bottom, against
        // 24 to 144), so the two must not show together.
        auto* played =
            ui_kit::MakeText("Played", slot, Place::Bottom({0, 44}, {440, 80}), "", 44, {0.6f, 1, 0.6f, 1});
        ui_kit::Localized(played, InterfaceText::Get("lobby.played"));
        played->SetActive(false);
        auto* watchGroup = ui_kit::MakeElement("WatchGroup", slot, Place::Bottom({0, 24}, {400, 120}));
        // Made before the button, so it lies behind it; the negative margin lets a 6 px rim show
        // around the edge.
        auto* frame = ui_kit::MakeImage("Frame", watchGroup, Place::Fill(-6), {1, 1, 1, 0.25f}, "rounded");
        frame->GetComponent<engine::Image>()->raycastTarget = false;
        auto* watch = ui_kit::MakeButton("Watch", watchGroup, Place::Fill(), "", kWatch);
        ui_kit::Localized(watch, InterfaceText::Get("lobby.watch"));
        if (auto* label = ui_kit::LabelOf(watch)) label->rectTransform()->SetOffsetMin({90, 12});
        auto* icon = ui_kit::MakeImage("VideoIcon", watch, Place::At({0, 0.5f}, {60, 0}, {70, 54}),
                                       Color::White(), "video");
        icon->GetComponent<engine::Image>()->raycastTarget = false;
        // Photo, name and job start blank and are reached through the slot entry stored below.
        // Measured from the slot's top they take 24 to 274, 284 to 344 and 344 to 394; the watch
        // group begins at 416.
        auto* photo = ui_kit::MakeImage("Photo", slot, Place::Top({0, 24}, {250, 250}), Color::White());
        auto* name = ui_kit::MakeText("Name", slot, Place::Top({0, 284}, {440, 60}), "", 42);
        auto* job =
            ui_kit::MakeText("Job", slot, Place::Top({0, 344}, {440, 50}), "", 34, {0.85f, 0.85f, 0.85f, 1});
        // The braces fill the slot entry by position, so this order must match its field order.
        transition.rvSelectionSlots.push_back(
            {slot, played, watchGroup, watch->GetComponent<engine::Button>(),
             photo->GetComponent<engine::Image>(), name->GetComponent<engine::Text>(),
             job->GetComponent<engine::Text>()});
    }
    popup->SetActive(false);
    return popup;
}

// --- main menu ---

GameObject* MenuButton(std::string name, GameObject* parent, const Place& place, std::string_view id,
                       Color color, std::function<void()> onClick, float size = 48) {
    // The label is created empty and then localised. LabelOf's result is used without a check, so
    // this relies on MakeButton making a label for empty text too.
    auto* button = ui_kit::MakeButton(std::move(name), parent, place, "", color, size, std::move(onClick));
    ui_kit::Localized(&ui_kit::LabelOf(button)->gameObject(), InterfaceText::Get(id));
    return button;
}

struct MainMenu {
    GameObject* root = nullptr;
    engine::Button* play = nullptr;
};

MainMenu BuildMainMenu(GameObject* canvas, LobbyUI& lobby, const LobbyTuning& t) {
    auto* menu = ui_kit::MakeElement("MainMenuButtons", canvas, Place::Fill());
    BuildDayRow(menu, lobby, t);
    engine::Handle<LobbyUI> handle = &lobby;
    // Wraps a LobbyUI method as a click callback. It captures a handle instead of the reference,
    // so a click after the component is gone does nothing.
    auto call = [handle](void (LobbyUI::*fn)()) {
        return [handle, fn] {
            if (auto* l = handle.get()) (l->*fn)();
        };
    };
    const engine::Vec2 size = V2(t.menuButtonSize);
    auto* row = ui_kit::MakeElement("MenuRow", menu, Place::Bottom({0, t.menuRowBottom}, {1080, size.y}));
    row->AddComponent<BottomUIObjects>();
    MenuButton("ExecutionsButton", row, Place::Center({-t.menuButtonSpacing, 0}, size),
               "lobby.executions_button", kMenu, call(&LobbyUI::OnClickOpenExecutionUIButton));
    lobby.decorButton = MenuButton("OfficeButton", row, Place::Center({0, 0}, size), "lobby.office_button",
                                   kMenu, call(&LobbyUI::OnClickOpenDecorationUIButton));
    auto* gems = MenuButton("GemVideoButton", row, Place::Center({t.menuButtonSpacing, 0}, size),
                            "lobby.free_gems", kWatch, call(&LobbyUI::AddGemWithAd), 44);
    ui_kit::MakeImage("VideoIcon", gems, Place::At({0, 1}, {30, -28}, {44, 44}), Color::White(), "play");

    // Play gets no callback here: its Button is returned, and BuildLobbyScene hands it to
    // LevelTransition.
    auto* play = ui_kit::MakeButton(
        "PlayButton", menu, Place::Bottom({0, t.playButtonBottom}, V2(t.playButtonSize)), "", kPlay, 80);
    ui_kit::Localized(play, InterfaceText::Get("lobby.play"));
    play->AddComponent<BottomUIObjects>();
    play->AddComponent<KeyboardDefault>();
    return {menu, play->GetComponent<engine::Button>()};
}

}  // namespace

// --- assembly ---

void BuildLobbyScene() {
    // The order below matters: the office needs the camera, the menu and screens write into
    // LobbyUI, and the decoration screen takes the built office with its markers.
    const LobbyTuning tuning = ReadLobbyTuning();
    auto* cameraObject = MakeSceneCamera();
    auto& camera = *cameraObject->GetComponent<engine::Camera>();
    camera.clearColor = {0.12f, 0.1f, 0.09f, 1};
    const OfficeLook look = ReadOfficeLook();
    const LobbyOfficeParts office = BuildLobbyOffice(look, camera);
    office.office->cameraSwitchDuration = tuning.cameraSwitchDuration;

    auto* canvas = ui_kit::MakeCanvas("Lobby Canvas", 0);
    auto& lobby = canvas->AddComponent<LobbyUI>();
    lobby.passedLevelSprite = "phase_dot_passed";
    lobby.selectionFadeDuration = tuning.selectionFadeDuration;
    lobby.officeScript = office.office;

    const MainMenu menu = BuildMainMenu(canvas, lobby, tuning);
    lobby.mainMenuButtons = menu.root;
    BuildExecutionScreen(canvas, lobby, tuning);
    // The total comes from the look's own list, so the "/ N" on the screen matches the number of
    // pieces built.
    lobby.decorationUI = BuildDecorationScreen(canvas, office, camera, tuning, int(look.decorations.size()));

    auto& transition = canvas->AddComponent<LevelTransition>();
    // Built after the menu and both screens, so the opaque page lies over them when shown.
    auto* popup = BuildSelectionPopup(canvas, transition);
    transition.playButton = menu.play;
    transition.rvSelection = popup;

    // The lobby shows its own, larger day row; the top bar keeps the settings and the gems.
    auto* hud = BuildHud();
    // If the HUD has no GeneralUI or no day section, there is nothing to hide and the step is
    // skipped.
    if (auto* ui = hud->GetComponent<GeneralUI>(); ui && ui->daySectionObject)
        ui->daySectionObject->SetActive(false);
    BuildDeveloperMenu();
}

}  // namespace verdict
