// Sections: small builders · level toggler · progress map · menu · case board
#include "scenes/developer_prefab.h"

#include "content/interface_text.h"
#include "flow/case_selection_level.h"
#include "flow/controller.h"
#include "flow/developer_menu.h"
#include "flow/group_handler.h"
#include "flow/level_toggler_ui.h"
#include "platform/core/rect_transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/hud_prefab.h"
#include "scenes/palette.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/scene_common.h"
#include "scenes/tuning_file.h"
#include "scenes/ui_kit.h"
#include "ui/choice_mark.h"
#include "ui/keyboard_controls.h"
#include "ui/progress_map.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

// Over the HUD's top bar (10), where the DEV button sits, under its popups (100), the reward
// screen (20) and the failure screens (15).
constexpr int kDeveloperSortingOrder = 11;
constexpr Color kDevColor{0.55f, 0.2f, 0.6f, 1};
constexpr Color kCaseColor{0.2f, 0.45f, 0.85f, 1};
constexpr Color kSpecialColor{0.85f, 0.6f, 0.15f, 1};
constexpr Color kQuiet{0.36f, 0.38f, 0.46f, 1};
constexpr Color kDim{0, 0, 0, 0.8f};
// Phases a case can start at, in the toggler's button order: button i is phase i - 1.
constexpr const char* kPhaseTexts[] = {"developer.subpoena", "developer.evidence", "developer.lawyer",
                                       "developer.court", "developer.bonus"};

// --- small builders ---

GameObject* Button(std::string name, GameObject* parent, const Place& place, std::string label, Color color,
                   std::function<void()> onClick, float size = 44) {
    return ui_kit::MakeButton(std::move(name), parent, place, std::move(label), color, size,
                              std::move(onClick));
}

GameObject* TextButton(std::string name, GameObject* parent, const Place& place, std::string_view id,
                       Color color, std::function<void()> onClick, float size = 44) {
    auto* button = Button(std::move(name), parent, place, "", color, std::move(onClick), size);
    // The button is made with an empty label, and the label's own object is then handed to the
    // localizer with the text of `id`. Use Button directly for words that aren't looked up, such
    // as the "s1" of a case.
    ui_kit::Localized(&ui_kit::LabelOf(button)->gameObject(), InterfaceText::Get(id));
    return button;
}

GameObject* Title(GameObject* parent, float top, std::string_view id) {
    return ui_kit::Localized(
        ui_kit::MakeText("Title", parent, Place::Top({0, top}, {900, 90}), "", 60, palette::kGold),
        InterfaceText::Get(id));
}

// A grid of 4 columns of location buttons, from the top of `parent`.
Place GridCell(int i, float top) {
    // The -1.5 puts the four columns evenly about the middle, at -337.5, -112.5, 112.5 and 337.5.
    // Integer division picks the row. With top 160, button 5 lands in column 1 of row 1, at x
    // -112.5 and y 290. Cells of 205 by 110 on steps of 225 by 130 leave gaps of 20 both ways.
    const float x = (float(i % 4) - 1.5f) * 225;
    const float y = top + float(i / 4) * 130;
    return Place::Top({x, y}, {205, 110});
}

// --- level toggler ---

LevelTogglerUI& BuildLevelToggler(GameObject* canvas) {
    // The three pages (normal cases, special cases, phases) fill the same panel on top of each
    // other, so one at a time should be active. The normal cases are the page left active here.
    auto* root = ui_kit::MakeElement("LevelToggler", canvas, Place::Fill());
    ui_kit::MakeImage("Dim", root, Place::Fill(), kDim);
    auto* panel = ui_kit::MakeImage("Panel", root, Place::Center({0, 0}, {980, 1400}), palette::kPanel);
    auto& toggler = root->AddComponent<LevelTogglerUI>();
    // The click callbacks hold this handle instead of a pointer and look it up at each click, so a
    // click does nothing once the handle gives null.
    engine::Handle<LevelTogglerUI> handle = &toggler;
    // Makes the callback for one button number. Cases send 1 and up, and the back button sends 0,
    // so 0 must not be used for a case.
    auto clicked = [handle](int i) {
        return [handle, i] {
            if (auto* t = handle.get()) t->ButtonClicked(i);
        };
    };

    auto* normal = ui_kit::MakeElement("NormalCases", panel, Place::Fill());
    Title(normal, 40, "developer.normal_cases");
    const int normalCount = int(GroupHandler::NormalLevelFunnel().size());
    // The labels are counted and not read from the funnel, which gives only the number of buttons:
    // index 0 shows "s1" and sends 1.
    for (int i = 0; i < normalCount; ++i)
        Button("Case" + std::to_string(i + 1), normal, GridCell(i, 160), "s" + std::to_string(i + 1),
               kCaseColor, clicked(i + 1));
    TextButton("SpecialCasesButton", normal, Place::Bottom({-240, 200}, {440, 120}),
               "developer.special_cases", kSpecialColor, [handle] {
                   if (auto* t = handle.get()) t->SpecialScenariosButtonClicked();
               });

    auto* special = ui_kit::MakeElement("SpecialCases", panel, Place::Fill());
    Title(special, 40, "developer.special_cases");
    const int specialCount = int(GroupHandler::RvLevelFunnel().size());
    // These buttons send the same numbers from 1 as the normal cases do, through the same
    // ButtonClicked. The number alone doesn't say which page it came from.
    for (int i = 0; i < specialCount; ++i)
        Button("Case" + std::to_string(i + 1), special, GridCell(i, 160), "ss" + std::to_string(i + 1),
               kSpecialColor, clicked(i + 1));
    special->SetActive(false);

    auto* phases = ui_kit::MakeElement("Phases", panel, Place::Fill());
    Title(phases, 40, "developer.choose_phase");
    // Phase buttons send 1 to 5, since 0 belongs to the pre-case button below. Their tops run from
    // 300 to 900 in steps of 150, and at 125 high they leave gaps of 25.
    for (int i = 0; i < int(std::size(kPhaseTexts)); ++i)
        TextButton("Phase" + std::to_string(i + 1), phases, Place::Top({0, 300 + float(i) * 150}, {600, 125}),
                   kPhaseTexts[i], kCaseColor, [handle, i] {
                       if (auto* t = handle.get()) t->LevelButtonClicked(i + 1);
                   });
    phases->SetActive(false);
    // A child of the panel and not of the phases page, so it is shown and hidden on its own. It
    // ends at 160 + 125 = 285, just above the first phase button at 300.
    auto* minigame = TextButton("PreCaseButton", panel, Place::Top({0, 160}, {600, 125}),
                                "developer.pre_case", kSpecialColor, [handle] {
                                    if (auto* t = handle.get()) t->LevelButtonClicked(0);
                                });
    minigame->SetActive(false);

    // Also on the panel itself, so switching pages doesn't hide it. It spans x 20 to 460, and the
    // special cases button spans -460 to -20 at the same height, so the two stand side by side.
    TextButton("BackButton", panel, Place::Bottom({240, 200}, {440, 120}), "developer.back", kQuiet,
               clicked(0));

    toggler.scenarioButtonsParent = normal;
    toggler.specialScenarioButtonsParent = special;
    toggler.levelButtonsParent = phases;
    toggler.minigameButton = minigame;
    // The field takes the toggler's own root element, not the canvas passed in, which also carries
    // the developer button and menu.
    toggler.canvas = root;
    root->SetActive(false);
    return toggler;
}

// --- progress map ---

MapPanel BuildMapPanel(GameObject* parent, const std::string& name, engine::Vec2 at) {
    MapPanel panel;
    auto* root = ui_kit::MakeElement(name, parent, Place::Center(at, {900, 1000}));
    panel.root = root->rectTransform();
    auto* lines = ui_kit::MakeElement("Lines", root, Place::Fill());  // under the nodes
    auto* nodes = ui_kit::MakeElement("Nodes", root, Place::Fill());
    // A path up the panel: node 0 at the bottom.
    auto nodeAt = [](int i) -> engine::Vec2 { return {0, -400.f + float(i) * 200.f}; };
    // One line fewer than nodes: line i joins node i to node i + 1. Its centre is halfway between
    // them, for i = 0 at (-400 + -200) / 2 = -300, and its length of 200 reaches from centre to
    // centre. The circles of 170 cover the ends and leave 30 visible.
    for (int i = 0; i < MapPanel::kNodes - 1; ++i) {
        const engine::Vec2 a = nodeAt(i), b = nodeAt(i + 1);
        ui_kit::MakeImage("Track" + std::to_string(i + 1), lines, Place::Center((a + b) * 0.5f, {26, 200}),
                          {0.3f, 0.32f, 0.4f, 1});
        // The gold line lies exactly over the grey track and is made after it, so it draws on top.
        // With a fill of 0 only the track shows, and raising fillAmount covers it bit by bit.
        auto* line = ui_kit::MakeImage("Line" + std::to_string(i + 1), lines,
                                       Place::Center((a + b) * 0.5f, {26, 200}), palette::kGold);
        auto* image = line->GetComponent<engine::Image>();
        image->type = engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Vertical;
        image->fillAmount = 0;
        panel.lines[size_t(i)] = image;
    }
    // The number starts blank, while the check at the upper right corner and the cross at the
    // lower right are both built active. The panel keeps the component of each part, so the map
    // needn't search for them by name.
    for (int i = 0; i < MapPanel::kNodes; ++i) {
        auto* node = ui_kit::MakeImage("Node" + std::to_string(i + 1), nodes,
                                       Place::Center(nodeAt(i), {170, 170}), Color::White(), "circle");
        MapNode parts;
        parts.background = node->GetComponent<engine::Image>();
        parts.number = ui_kit::MakeText("Number", node, Place::Fill(), "", 70, Color::Black())
                           ->GetComponent<engine::Text>();
        parts.doneMark =
            ui_kit::MakeImage("Done", node, Place::At({1, 1}, {-20, -20}, {80, 80}), Color::White(), "check")
                ->GetComponent<engine::Image>();
        parts.lock = ui_kit::MakeImage("Lock", node, Place::At({1, 0}, {-15, 15}, {64, 64}),
                                       {0.85f, 0.2f, 0.2f, 1}, "cross")
                         ->GetComponent<engine::Image>();
        panel.nodes[size_t(i)] = parts;
    }
    return panel;
}

engine::PrefabRef MakeProgressMapPrefab(engine::Handle<DeveloperMenu> menu) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "ProgressMap";
    prefab->ui = true;
    // Runs for each copy made of the template. It may use only what it captured, so it holds the
    // menu as a handle and checks it at the click.
    prefab->build = [menu](GameObject& root) {
        ui_kit::Apply(*root.rectTransform(), Place::Fill());
        ui_kit::MakeImage("Backdrop", &root, Place::Fill(), {0.08f, 0.1f, 0.16f, 1});
        auto& map = root.AddComponent<ProgressMap>();
        // The three places are 1100 apart at one height, and a panel is 900 wide, so two panels on
        // neighbouring places have 200 between them and don't overlap. MapA starts in the middle
        // and MapB one place to the right.
        map.currentMapPos = {0, 60};
        map.nextMapPos = {1100, 60};
        map.disappearPos = {-1100, 60};
        map.CurrentMap = BuildMapPanel(&root, "MapA", map.currentMapPos);
        map.NextMap = BuildMapPanel(&root, "MapB", map.nextMapPos);
        engine::Handle<ProgressMap> handle = &map;
        TextButton("NextStepButton", &root, Place::Bottom({-230, 260}, {420, 130}), "developer.next_step",
                   palette::kAnswerGreen, [handle] {
                       if (auto* m = handle.get()) m->ProceedToNextLevel();
                   });
        // Closing goes to the menu, not to the map, unlike the next step button, which calls the
        // map of this very copy.
        TextButton("CloseButton", &root, Place::Bottom({230, 260}, {420, 130}), "developer.close", kQuiet,
                   [menu] {
                       if (auto* m = menu.get()) m->CloseProgressMap();
                   });
    };
    return prefab;
}

}  // namespace

// --- menu ---

GameObject* BuildDeveloperMenu() {
    auto* canvas = ui_kit::MakeCanvas("Developer Canvas", kDeveloperSortingOrder);
    auto& developer = canvas->AddComponent<DeveloperMenu>();
    engine::Handle<DeveloperMenu> handle = &developer;
    // Turns a method of the menu into a click callback. The handle is looked up when the button is
    // pressed, so the callback does nothing if the menu is gone by then.
    auto call = [handle](void (DeveloperMenu::*fn)()) {
        return [handle, fn] {
            if (auto* d = handle.get()) (d->*fn)();
        };
    };
    // In the top bar's free corner between the settings button and the day text, so it hides
    // nothing of any scene below the bar.
    developer.openButton = TextButton("DeveloperButton", canvas, Place::At({0, 1}, {337, -52}, {104, 56}),
                                      "developer.dev", kDevColor, call(&DeveloperMenu::Open), 30);
    // A small button: its word may shrink further than other labels (the taller CJK lines need it).
    if (auto* label = ui_kit::LabelOf(developer.openButton.get())) label->minFontSize = 20;
    developer.openButton->AddComponent<KeyboardIgnored>();  // F12 is its key

    // A sibling of the open button and not its parent, so hiding the menu leaves the button on the
    // screen.
    auto* menu = ui_kit::MakeElement("DeveloperMenu", canvas, Place::Fill());
    ui_kit::MakeImage("Dim", menu, Place::Fill(), kDim);
    auto* panel = ui_kit::MakeImage("Panel", menu, Place::Center({0, 0}, {800, 900}), palette::kPanel);
    Title(panel, 50, "developer.title");
    TextButton("LevelTogglerButton", panel, Place::Top({0, 200}, {600, 130}), "developer.level_toggler",
               kCaseColor, call(&DeveloperMenu::OpenLevelToggler));
    TextButton("CaseBoardButton", panel, Place::Top({0, 360}, {600, 130}), "developer.case_board", kCaseColor,
               call(&DeveloperMenu::OpenCaseBoard));
    TextButton("ProgressMapButton", panel, Place::Top({0, 520}, {600, 130}), "developer.progress_map",
               kCaseColor, call(&DeveloperMenu::OpenProgressMap));
    TextButton("CloseButton", panel, Place::Bottom({0, 50}, {400, 120}), "developer.close", kQuiet,
               call(&DeveloperMenu::Close));
    menu->SetActive(false);
    developer.menu = menu;

    // Built after the menu element on the same canvas, so it lies over the menu when both are
    // active.
    LevelTogglerUI& toggler = BuildLevelToggler(canvas);
    developer.levelToggler = &toggler;
    // Only the template is made here, with nothing of the map in the scene yet. The canvas is
    // given beside it as the parent for screens.
    developer.progressMapTemplate = MakeProgressMapPrefab(handle);
    developer.screenParent = &canvas->transform();
    return canvas;
}

// --- case board ---

void BuildCaseBoardScene() {
    auto* cameraObject = MakeSceneCamera({0, 0, -9}, {0, 0, 0}, 60);
    cameraObject->GetComponent<engine::Camera>()->clearColor = {0.1f, 0.08f, 0.07f, 1};
    auto* world = kit::Node("CaseBoard", nullptr);
    auto& board = world->AddComponent<CaseSelectionLevel>();
    // The cork's front face is at z 0.05 and the paper's back at 0.01, so the notes hang just
    // clear of it on the camera's side. The frame is 0.3 larger both ways and its front is at
    // 0.13, so it shows as a rim of 0.15 behind the cork.
    kit::Solid("Cork", world, engine::MeshRenderer::Shape::Box, {0, 0, 0.1f}, {4.6f, 8.6f, 0.1f},
               {0.72f, 0.55f, 0.36f, 1});
    kit::Solid("Frame", world, engine::MeshRenderer::Shape::Box, {0, 0, 0.16f}, {4.9f, 8.9f, 0.06f},
               {0.35f, 0.22f, 0.12f, 1});
    // The same position, target and field of view as the scene camera above. Change both together,
    // or the overview will differ from the view the scene opens with.
    board.ZoomedOutCamera = kit::CameraMarker("Overview", world, {0, 0, -9}, {0, 0, 0}, 60);

    std::vector<std::string> locations = GroupHandler::NormalLevelFunnel();
    const auto& special = GroupHandler::RvLevelFunnel();
    // The special locations continue the same grid straight after the normal ones, in the same row
    // if that row isn't full.
    locations.insert(locations.end(), special.begin(), special.end());
    for (size_t i = 0; i < locations.size(); ++i) {
        // Four columns 1.1 apart about the middle and rows 1.15 apart downwards: note 5 is at x
        // -0.55, y 2.45. The cork ends at y -4.3, so seven rows, or 28 notes, fit. The seventh is
        // centred at -3.3, and an eighth would be at -4.45, below the edge.
        const float x = (float(i % 4) - 1.5f) * 1.1f;
        const float y = 3.6f - float(i / 4) * 1.15f;
        // The name decides the colour, not the funnel it came from, so a special location has to
        // start with "ss" to get the gold paper.
        const bool isSpecial = locations[i].starts_with("ss");
        auto* note = kit::Node("Note " + locations[i], world, {x, y, 0});
        kit::Solid("Paper", note, engine::MeshRenderer::Shape::Box, {0, 0, 0}, {0.9f, 0.9f, 0.02f},
                   isSpecial ? Color{1, 0.85f, 0.45f, 1} : Color{0.97f, 0.95f, 0.85f, 1});
        kit::Solid("Pin", note, engine::MeshRenderer::Shape::Sphere, {0, 0.36f, -0.03f}, {0.1f, 0.1f, 0.1f},
                   {0.8f, 0.15f, 0.15f, 1});
        // The paper's front face is at z -0.01, so the words at -0.02 stand a little before it. At
        // the paper's own depth they would be hidden inside it.
        auto* label = kit::Node("Label", note, {0, -0.05f, -0.02f});
        auto& text = label->AddComponent<engine::WorldText>();
        text.text = locations[i];
        text.fontSize = 0.32f;
        text.color = {0.15f, 0.12f, 0.1f, 1};
        auto& collider = note->AddComponent<engine::BoxCollider>();
        collider.size = {0.9f, 0.9f, 0.05f};
        note->AddComponent<KeyboardFocusable>();
        auto& caseNote = note->AddComponent<CaseNote>();
        caseNote.levelScript = &board;
        caseNote.location = locations[i];
        // The marker belongs to the note and looks at a point 0.9 below it. The note so appears in
        // the upper part of the view, and the lower part stays free for the phase buttons.
        caseNote.ZoomCamera = kit::CameraMarker("Zoom", note, {0, -0.9f, -2.2f}, {0, -0.9f, 0}, 60);
    }

    // The selection interface: the chosen location's phases, and the way back.
    auto* canvas = ui_kit::MakeCanvas("CaseBoard Canvas", 0);
    // The board has no HUD of its own; its keys draw the HUD's focus frame.
    canvas->AddComponent<KeyboardControls>().SetFocusLook(
        ReadTuningFile<HudTuning>("tuning/hud.json").keyboardFocus);
    engine::Handle<CaseSelectionLevel> handle = &board;
    // Here the phase goes to JumpToCase as it is: -1 for the pre-case and 0 to 4 for the others,
    // not the toggler's 0 to 5. The location is read at the click, so one set of buttons serves
    // all notes, and without a selected location the click does nothing.
    auto jump = [handle](int phase) {
        return [handle, phase] {
            if (auto* b = handle.get(); b && !b->selectedLocation.empty())
                JumpToCase(b->selectedLocation, phase);
        };
    };
    // Hides a button and lists it for the board. Its label's object follows it in the list but
    // isn't switched off itself, since an inactive button hides its children.
    auto add = [&](GameObject* object) {
        object->SetActive(false);
        board.SelectionUI.push_back(object);
        if (auto* label = ui_kit::LabelOf(object)) board.SelectionUI.push_back(&label->gameObject());
    };
    add(TextButton("PreCaseButton", canvas, Place::Bottom({-250, 760}, {460, 110}), "developer.pre_case",
                   kSpecialColor, jump(-1), 40));
    // Fills two columns beside and under the pre-case button. Phase 0 stands to its right at
    // height 760, phases 1 and 2 share the row at 630, and 3 and 4 the row at 500. The zoom out
    // button at 240 is below them all.
    for (int i = 0; i < int(std::size(kPhaseTexts)); ++i)
        add(TextButton(
            "Phase" + std::to_string(i + 1), canvas,
            Place::Bottom({i % 2 == 0 ? 250.f : -250.f, 760 - float((i + 1) / 2) * 130}, {460, 110}),
            kPhaseTexts[i], kCaseColor, jump(i), 40));
    add(TextButton(
        "ZoomOutButton", canvas, Place::Bottom({0, 240}, {460, 110}), "developer.zoom_out", kQuiet,
        [handle] {
            if (auto* b = handle.get()) b->ZoomOut();
        },
        40));
    // Not passed through add, so it is there from the start and stays out of the selection's list.
    TextButton("LobbyButton", canvas, Place::At({0, 1}, {150, -80}, {260, 110}), "developer.lobby", kQuiet,
               [] {
                   if (auto* c = Controller::controllerInstance.get()) c->LoadScene("lobby");
               });
}

}  // namespace verdict
