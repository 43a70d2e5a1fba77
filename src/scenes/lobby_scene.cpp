#include "scenes/lobby_scene.h"

#include "content/interface_text.h"
#include "flow/level_transition.h"
#include "platform/render/camera.h"
#include "scenes/hud_prefab.h"
#include "scenes/scene_common.h"
#include "scenes/ui_kit.h"
#include "ui/general_ui.h"
#include "ui/lobby_ui.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using ui_kit::Place;

namespace {

constexpr Color kBackdrop{0.16f, 0.12f, 0.10f, 1};
constexpr Color kPanel{0.24f, 0.19f, 0.16f, 0.96f};
constexpr Color kPlay{0.18f, 0.62f, 0.32f, 1};
constexpr Color kWatch{0.85f, 0.55f, 0.15f, 1};

GameObject* BuildDayRow(GameObject* parent, int dots) {
    auto* row = ui_kit::MakeElement("DaySection", parent, Place::Center({0, 420}, {900, 220}));
    ui_kit::MakeText("DayText", row, Place::Top({0, 0}, {900, 110}), "", 92);
    const float spacing = 150;
    for (int i = 1; i <= dots; ++i) {
        float x = (float(i) - (float(dots) + 1) / 2.f) * spacing;
        ui_kit::MakeImage("Dot" + std::to_string(i), row, Place::Center({x, -50}, {70, 70}), Color::White(),
                          "phase_dot");
    }
    ui_kit::MakeImage("End", row, Place::Center({(float(dots) + 1) / 2.f * spacing, -50}, {80, 80}),
                      {1, 0.85f, 0.4f, 1}, "star");
    return row;
}

// The special-case selection page, its parts handed to the play control.
GameObject* BuildSelectionPopup(GameObject* canvas, LevelTransition& transition) {
    auto* popup = ui_kit::MakeElement("RvSelection", canvas, Place::Fill());
    auto* panel = ui_kit::MakeImage("Panel", popup, Place::Fill(), {0, 0, 0, 0.85f});
    ui_kit::Localized(ui_kit::MakeText("Title", panel, Place::Top({0, 180}, {1000, 120}), "", 70),
                      InterfaceText::Get("lobby.choose_case"));
    auto* skip = ui_kit::MakeButton("Skip", popup, Place::Bottom({0, 140}, {420, 140}), "", {0.4f, 0.4f, 0.45f, 1});
    ui_kit::Localized(skip, InterfaceText::Get("lobby.skip"));
    skip->SetActive(false);
    transition.rvSelectionSkip = skip->GetComponent<engine::Button>();
    for (int s = 0; s < 4; ++s) {
        float x = (s % 2 == 0) ? -250.f : 250.f;
        float y = (s < 2) ? 300.f : -350.f;
        auto* slot = ui_kit::MakeImage("Slot" + std::to_string(s + 1), popup, Place::Center({x, y}, {460, 600}), kPanel);
        auto* played = ui_kit::MakeText("Played", slot, Place::Top({0, 20}, {440, 70}), "", 44, {0.6f, 1, 0.6f, 1});
        ui_kit::Localized(played, InterfaceText::Get("lobby.played"));
        played->SetActive(false);
        auto* watchGroup = ui_kit::MakeElement("WatchGroup", slot, Place::Bottom({0, 20}, {420, 130}));
        ui_kit::MakeImage("VideoIcon", watchGroup, Place::At({0, 0.5f}, {40, 0}, {60, 60}), Color::White(), "video");
        auto* watch = ui_kit::MakeButton("Watch", watchGroup, Place::Fill(), "", kWatch);
        ui_kit::Localized(watch, InterfaceText::Get("lobby.watch"));
        auto* photo = ui_kit::MakeImage("Photo", slot, Place::Center({0, 80}, {300, 300}), Color::White());
        auto* name = ui_kit::MakeText("Name", slot, Place::Center({0, -110}, {440, 70}), "", 44);
        auto* job = ui_kit::MakeText("Job", slot, Place::Center({0, -170}, {440, 60}), "", 36, {0.85f, 0.85f, 0.85f, 1});
        transition.rvSelectionSlots.push_back({slot, played, watchGroup, watch->GetComponent<engine::Button>(),
                                               photo->GetComponent<engine::Image>(),
                                               name->GetComponent<engine::Text>(), job->GetComponent<engine::Text>()});
    }
    popup->SetActive(false);
    return popup;
}

}  // namespace

void BuildLobbyScene() {
    MakeSceneCamera();
    auto* canvas = ui_kit::MakeCanvas("Lobby Canvas", 0);
    ui_kit::MakeImage("Backdrop", canvas, Place::Fill(), kBackdrop);
    ui_kit::MakeText("Title", canvas, Place::Top({0, 260}, {1000, 160}), InterfaceText::Get("boot.title"), 120,
                     {0.93f, 0.74f, 0.30f, 1});

    auto* menu = ui_kit::MakeElement("MainMenuButtons", canvas, Place::Fill());
    auto* row = BuildDayRow(menu, 4);
    auto* play = ui_kit::MakeButton("PlayButton", menu, Place::Bottom({0, 360}, {640, 200}), "", kPlay, 80);
    ui_kit::Localized(play, InterfaceText::Get("lobby.play"));
    auto& lobby = canvas->AddComponent<LobbyUI>();
    lobby.mainMenuButtons = menu;
    lobby.daySectionObject = row;
    lobby.passedLevelSprite = "phase_dot_passed";

    auto& transition = canvas->AddComponent<LevelTransition>();
    auto* popup = BuildSelectionPopup(canvas, transition);
    transition.playButton = play->GetComponent<engine::Button>();
    transition.rvSelection = popup;

    // The lobby shows its own, larger day row; the top bar keeps the settings and the gems.
    auto* hud = BuildHud();
    if (auto* ui = hud->GetComponent<GeneralUI>(); ui && ui->daySectionObject) ui->daySectionObject->SetActive(false);
}

}  // namespace verdict
