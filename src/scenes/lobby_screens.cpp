// Sections: execution shop · decoration screen
#include "scenes/lobby_screens.h"

#include "content/interface_text.h"
#include "platform/core/rect_transform.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "ui/bottom_ui_objects.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using ui_kit::Place;

namespace {

constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kCell{0.2f, 0.24f, 0.36f, 1};
constexpr Color kOwnedCell{0.24f, 0.36f, 0.3f, 1};
constexpr Color kTag{0.1f, 0.12f, 0.2f, 1};
constexpr Color kClose{0.36f, 0.38f, 0.46f, 1};
constexpr Color kBuy{0.2f, 0.62f, 0.32f, 1};
constexpr Color kTour{0.2f, 0.45f, 0.85f, 1};

// Makes the text empty and lets Localized fill it from the interface text with this id, so callers
// pass ids, not wording.
GameObject* Text(std::string name, GameObject* parent, const Place& place, std::string_view id, float size,
                 Color color = Color::White()) {
    return ui_kit::Localized(ui_kit::MakeText(std::move(name), parent, place, "", size, color),
                             InterfaceText::Get(id));
}

// The button's own label is localised the same way; MakeButton must have made one, as LabelOf's
// result is used unchecked.
GameObject* Button(std::string name, GameObject* parent, const Place& place, std::string_view id, Color color,
                   std::function<void()> onClick, float size = 50) {
    auto* button = ui_kit::MakeButton(std::move(name), parent, place, "", color, size, std::move(onClick));
    ui_kit::Localized(&ui_kit::LabelOf(button)->gameObject(), InterfaceText::Get(id));
    return button;
}

// A gem and a number side by side; returns the number's text.
engine::Text* PriceRow(GameObject* parent, const Place& place, int price, float size) {
    // Everything scales with the text size: at 50 the gem is 45 px wide and centred 25 px from the
    // left, and the number's box starts at 55 px. The number is right-aligned, so more digits grow
    // towards the gem.
    auto* row = ui_kit::MakeElement("Price", parent, place);
    ui_kit::MakeImage("Gem", row, Place::At({0, 0.5f}, {size * 0.5f, 0}, {size * 0.9f, size * 0.9f}),
                      palette::kGem, "gem");
    auto* number = ui_kit::MakeText("PriceText", row, Place::Fill(), std::to_string(price), size,
                                    Color::White(), engine::Text::Align::MiddleRight);
    number->rectTransform()->SetOffsetMin({size * 1.1f, 0});
    return number->GetComponent<engine::Text>();
}

}  // namespace

// --- execution shop ---

GameObject* BuildExecutionScreen(GameObject* canvas, LobbyUI& lobby, const LobbyTuning& t) {
    // Fills LobbyUI's shop fields while building: the count text, one ExecutionButton per tuned
    // execution, and the screen itself, which is left hidden at the end.
    auto* screen = ui_kit::MakeElement("ExecutionScreen", canvas, Place::Fill());
    ui_kit::MakeImage("Dim", screen, Place::Fill(), kDim);
    const engine::Vec2 panelSize = V2(t.shopPanelSize);
    auto* panel = ui_kit::MakeImage("Panel", screen, Place::Center({0, -10}, panelSize), palette::kPanel);
    Text("Title", panel, Place::Top({0, 40}, {panelSize.x - 80, 110}), "lobby.executions_title", 76,
         palette::kGold);
    auto* owned = ui_kit::MakeElement("Owned", panel, Place::Top({0, 150}, {600, 80}));
    // The row reads as one line because its parts share the right edge: the label stops 240 px
    // short of it, and the count and total are placed 175 and 110 px in from it.
    auto* ownedLabel = Text("Label", owned, Place::Fill(), "lobby.owned_label", 48);
    ownedLabel->GetComponent<engine::Text>()->alignment = engine::Text::Align::MiddleRight;
    ownedLabel->rectTransform()->SetOffsetMax({-240, 0});
    auto* count = ui_kit::MakeText("Count", owned, Place::At({1, 0.5f}, {-175, 0}, {100, 80}), "1", 52,
                                   palette::kGold, engine::Text::Align::MiddleLeft);
    ui_kit::MakeText("Total", owned, Place::At({1, 0.5f}, {-110, 0}, {140, 80}),
                     "/ " + std::to_string(t.executions.size()), 52, Color::White(),
                     engine::Text::Align::MiddleLeft);
    lobby.executionCountTMP = count->GetComponent<engine::Text>();

    const engine::Vec2 cell = V2(t.shopCellSize), step = V2(t.shopCellSpacing);
    engine::Handle<LobbyUI> handle = &lobby;
    for (size_t i = 0; i < t.executions.size(); ++i) {
        const auto& def = t.executions[i];
        // Two columns, even indexes left and odd right; i / 2 is whole-number division and gives
        // the row. The sixth execution (i = 5) lands at x = +0.5 * step.x, y = shopGridTop + 2 *
        // step.y, with y measured down from the panel's top.
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * step.x;
        const float y = t.shopGridTop + float(i / 2) * step.y;
        // The callback passes the cell's place in the tuned list. It matches the place in
        // executionObjects because every pass of the loop appends one entry; skipping an entry
        // would break that match.
        const int index = int(i);
        auto* button = ui_kit::MakeButton("Execution" + std::to_string(i + 1), panel,
                                          Place::Top({x, y}, cell), "", kCell, 40, [handle, index] {
                                              if (auto* l = handle.get()) l->OnClickExecutionButton(index);
                                          });
        ui_kit::LabelOf(button)->gameObject().SetActive(false);
        ExecutionButton parts;
        parts.button = button;
        parts.background = button->GetComponent<engine::Image>();
        auto* icon = ui_kit::MakeImage("Icon", button, Place::Top({0, 14}, {170, 170}), lobby.lockedIconColor,
                                       def.icon);
        parts.icon = icon->GetComponent<engine::Image>();
        // def.name is an interface text id, not wording; an execution without one simply has no
        // name line.
        if (!def.name.empty()) Text("Name", button, Place::Top({0, 186}, {cell.x - 20, 50}), def.name, 38);
        // Under the price tag: shows once the tag is gone.
        Text("OwnedText", button, Place::Bottom({0, 10}, {cell.x - 60, 64}), "lobby.owned", 42,
             {0.6f, 1, 0.65f, 1});
        // Uses the same place and size as OwnedText and is made after it, so it covers that text
        // while active; change the two together.
        auto* tag = ui_kit::MakeImage("PriceTag", button, Place::Bottom({0, 10}, {cell.x - 60, 64}), kTag);
        parts.priceTag = tag;
        parts.priceText = PriceRow(tag, Place::Center({0, 0}, {260, 60}), def.price, 50);
        auto* mark = ui_kit::MakeImage("Selected", button, Place::At({1, 1}, {-48, -48}, {100, 100}),
                                       Color::White(), "check");
        // Hidden by zero alpha while the object stays active, so raising the image's alpha is
        // enough to show it.
        mark->GetComponent<engine::Image>()->color.a = 0;
        parts.selectionMark = mark->GetComponent<engine::Image>();
        lobby.executionObjects.push_back(parts);
    }
    lobby.executionCount = int(t.executions.size());
    lobby.ownedBackgroundColor = kOwnedCell;

    // The component sits on the screen object itself, and the close callback reaches it through a
    // handle, so a click does nothing once the component is gone.
    auto& closer = screen->AddComponent<ExecutionsUI>();
    engine::Handle<ExecutionsUI> closeHandle = &closer;
    Button("CloseButton", panel, Place::Bottom({0, 30}, {420, 120}), "lobby.close", kClose, [closeHandle] {
        if (auto* c = closeHandle.get()) c->OnClickCloseExecutionUIButton();
    });
    screen->SetActive(false);
    lobby.executionUI = screen;
    return screen;
}

// --- decoration screen ---

GameObject* BuildDecorationScreen(GameObject* canvas, const LobbyOfficeParts& office, engine::Camera& camera,
                                  const LobbyTuning& t, int decorationTotal) {
    // Unlike the shop, this screen has no full-screen image, so the office and the camera's moves
    // stay visible around the panels.
    auto* screen = ui_kit::MakeElement("DecorationScreen", canvas, Place::Fill());
    auto& ui = screen->AddComponent<DecorationUI>();
    engine::Handle<DecorationUI> handle = &ui;
    // Binds a DecorationUI method to a button. The component is added first because the callbacks
    // need its handle.
    auto call = [handle](void (DecorationUI::*fn)()) {
        return [handle, fn] {
            if (auto* u = handle.get()) (u->*fn)();
        };
    };

    auto* info =
        ui_kit::MakeImage("Info", screen, Place::Top({0, t.officePanelTop}, {760, 200}), palette::kPanel);
    Text("Title", info, Place::Top({0, 16}, {720, 90}), "lobby.office_title", 64, palette::kGold);
    auto* counter = ui_kit::MakeElement("Counter", info, Place::Bottom({0, 16}, {720, 80}));
    auto* label = Text("Label", counter, Place::Fill(), "lobby.decorations_label", 46);
    label->GetComponent<engine::Text>()->alignment = engine::Text::Align::MiddleRight;
    label->rectTransform()->SetOffsetMax({-250, 0});
    // The count is right-aligned and the total left-aligned, so the digits end just before the
    // slash and a longer count grows to the left.
    auto* count = ui_kit::MakeText("Count", counter, Place::At({1, 0.5f}, {-215, 0}, {100, 80}), "0", 50,
                                   palette::kGold, engine::Text::Align::MiddleRight);
    ui_kit::MakeText("Total", counter, Place::At({1, 0.5f}, {-80, 0}, {140, 80}),
                     "/ " + std::to_string(decorationTotal), 50, Color::White(),
                     engine::Text::Align::MiddleLeft);
    office.office->decorationCountTMP = count->GetComponent<engine::Text>();

    // The strip is 330 px high: the buy button takes the top 170, and the 130 px buttons centred
    // 70 px above the bottom reach up to 135, leaving 25 px between them.
    auto* bottom =
        ui_kit::MakeElement("Buttons", screen, Place::Bottom({0, t.officeButtonsBottom}, {1000, 330}));
    bottom->AddComponent<BottomUIObjects>();
    auto* buy = ui_kit::MakeButton("DecorateButton", bottom, Place::Top({0, 0}, {640, 170}), "", kBuy, 56,
                                   call(&DecorationUI::OnClickDecorationButton));
    auto* buyLabel = ui_kit::LabelOf(buy);
    ui_kit::Localized(&buyLabel->gameObject(), InterfaceText::Get("lobby.decorate"));
    buyLabel->rectTransform()->SetOffsetMax({-220, 0});
    // Office and DecorationUI get the same Text, so a write by either changes the price on the
    // button; 5 is what shows until then.
    engine::Text* cost = PriceRow(buy, Place::At({1, 0.5f}, {-130, 0}, {220, 70}), 5, 54);
    office.office->decorationCostTMP = cost;
    ui.costText = cost;
    auto* tour = Button("TourButton", bottom, Place::At({0.5f, 0}, {-250, 70}, {460, 130}), "lobby.tour",
                        kTour, call(&DecorationUI::StartShowingRoom), 46);
    auto* back = Button("BackButton", bottom, Place::At({0.5f, 0}, {250, 70}, {460, 130}), "lobby.back",
                        kClose, call(&DecorationUI::OnClickCloseDecorationUIButton), 46);
    // Centred and 460 px wide, this overlaps both the tour and the back button (x from -230 to
    // 230, against -480 to -20 and 20 to 480), so it starts hidden and must not show beside them.
    auto* stop = Button("StopTourButton", bottom, Place::At({0.5f, 0}, {0, 70}, {460, 130}),
                        "lobby.stop_tour", kClose, call(&DecorationUI::StopShowingRoom), 46);
    stop->SetActive(false);
    // Lies across the buy button's area and is made after it, so it would cover that button; it
    // starts hidden.
    auto* done = ui_kit::MakeImage("AllBought", bottom, Place::Top({0, 10}, {700, 130}), palette::kPanel);
    Text("Label", done, Place::Fill(), "lobby.all_bought", 60, palette::kGold);
    done->SetActive(false);
    ui.allBoughtLabel = done;

    ui.showButton = tour;
    ui.decorButton = buy;
    ui.backButton = back;
    ui.stopButton = stop;
    ui.officeScript = office.office;
    ui.mainCamera = &camera;
    ui.center = office.center;
    ui.defaultCamera = office.restPose;
    // Stops are added in the order of the look's tour list; an empty list adds none.
    for (auto* stopPose : office.tourStops) ui.showCameras.push_back(stopPose);
    ui.tourLegDuration = t.tourLegDuration;
    ui.returnDuration = t.tourReturnDuration;
    screen->SetActive(false);
    return screen;
}

}  // namespace verdict
