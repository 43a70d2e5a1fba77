// Sections: court · case sheet · screens · assembly
#include "scenes/minor_verdict_prefab.h"

#include "bonus/minor_verdict_level.h"
#include "content/interface_text.h"
#include "flow/scenario_manager.h"
#include "platform/render/particle_effect.h"
#include "scenes/bonus_court_kit.h"
#include "scenes/palette.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/ui_kit.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

constexpr Color kWall{0.74f, 0.71f, 0.78f, 1};
constexpr Color kFloor{0.36f, 0.3f, 0.26f, 1};
constexpr Color kBars{0.25f, 0.26f, 0.3f, 1};
constexpr Color kCell{0.12f, 0.12f, 0.15f, 1};
constexpr Color kDoor{0.55f, 0.36f, 0.2f, 1};
constexpr Color kDaylight{0.75f, 0.92f, 0.6f, 1};
constexpr Color kPaper{0.98f, 0.96f, 0.88f, 1};
constexpr Color kInk{0.12f, 0.1f, 0.08f, 1};
constexpr Color kCrimeRed{0.7f, 0.1f, 0.1f, 1};
constexpr Color kBribeGold{0.86f, 0.62f, 0.12f, 1};
constexpr int kSheetSortingOrder = 3;  // over the 3D court, under the buttons and the HUD
constexpr int kButtonsSortingOrder = 4;

// The sheet in the view's own frame (x right, y up, z ahead, world units).
constexpr Vec3 kSheetHidden{0, 1.2f, 1.1f};
// The paper, board, clip and text width derive from these, but the text lines' heights in
// BuildScreens are fixed offsets, so a new sheet height means moving them too.
constexpr float kSheetWidth = 0.52f, kSheetHeight = 0.235f;

// Carries what BuildCourt and BuildSheet make on to BuildScreens and Assemble. The raw pointers
// own nothing; they point into the tree being built.
struct Parts {
    GameObject* queue = nullptr;
    std::vector<GameObject*> places;
    GameObject* exitArrested = nullptr;
    GameObject* exitForgiven = nullptr;
    bonus_kit::GavelParts gavel;
    engine::Camera* view = nullptr;
    GameObject* sheet = nullptr;
    GameObject* sheetShown = nullptr;
    GameObject* sheetHidden = nullptr;
    engine::ParticleEffect* money = nullptr;
};

// --- court ---

void BuildCourt(GameObject& root, const MinorVerdictTuning& tuning, Parts& p) {
    auto* room = bonus_kit::BuildRoom(root, kWall, kFloor);
    // The exits' z also places the cells and the way out, so an exit moved along its wall takes
    // its scenery with it. The scenery's x is fixed at 4.44 to either side.
    const Vec3 arrested = ToVec3(tuning.exitArrested), forgiven = ToVec3(tuning.exitForgiven);

    // The cells behind bars on the left, the way out into the daylight on the right.
    auto* cells = kit::Node("Cells", room, {-4.44f, 0, arrested.z});
    kit::Solid("CellDark", cells, Shape::Box, {0, 1.1f, 0}, {0.02f, 2.2f, 1.5f}, kCell);
    // Seven bars, 0.22 apart, run from z -0.66 to 0.66 around the node and so cover the 1.5 wide
    // dark panel behind them.
    for (int i = 0; i < 7; ++i)
        kit::Solid("Bar", cells, Shape::Cylinder, {0.04f, 1.1f, -0.66f + 0.22f * float(i)},
                   {0.04f, 2.2f, 0.04f}, kBars);
    kit::Solid("BarTop", cells, Shape::Box, {0.04f, 2.2f, 0}, {0.06f, 0.08f, 1.55f}, kBars);
    auto* way = kit::Node("WayOut", room, {4.44f, 0, forgiven.z});
    kit::Solid("Daylight", way, Shape::Box, {0, 1.1f, 0}, {0.02f, 2.2f, 1.3f}, kDaylight);
    kit::Solid("OpenDoor", way, Shape::Box, {-0.45f, 1.1f, 0.95f}, {0.9f, 2.2f, 0.05f}, kDoor, {0, 30, 0});
    kit::Solid("Frame", way, Shape::Box, {0.02f, 2.25f, 0}, {0.06f, 0.1f, 1.45f}, palette::kGold);

    p.queue = kit::Node("Queue", &root);
    // The marks keep the order of tuning.places, and Assemble passes that same order on as the
    // level's spawn locations.
    for (size_t i = 0; i < tuning.places.size(); ++i)
        p.places.push_back(
            bonus_kit::FloorMark("Place" + std::to_string(i), p.queue, ToVec3(tuning.places[i]), {0, 0, -1}));
    p.exitArrested = bonus_kit::FloorMark("ExitArrested", p.queue, arrested, {-1, 0, 0});
    p.exitForgiven = bonus_kit::FloorMark("ExitForgiven", p.queue, forgiven, {1, 0, 0});

    p.gavel = bonus_kit::BuildGavel(root, {0.45f, bonus_kit::kBenchTop, -0.45f}, -70);
    // BuildSheet hangs the case sheet under this view, so it must be made before that call.
    p.view = kit::FirstView("View", root, ToVec3(tuning.view.position), ToVec3(tuning.view.target),
                            tuning.view.fieldOfView);

    // The coins burst 1.4 above the first place, so tuning.places must hold at least one entry:
    // front() on an empty vector is undefined.
    auto& fx = kit::Node("MoneyFX", &root, ToVec3(tuning.places.front()) + Vec3{0, 1.4f, -0.4f})
                   ->AddComponent<engine::ParticleEffect>();
    fx.duration = 0.6f;
    fx.count = 30;
    fx.speed = 1.4f;
    fx.lifetime = 1.1f;
    fx.size = 0.09f;
    fx.color = palette::kGold;
    fx.sprite = "coin";
    p.money = &fx;
}

// --- case sheet ---

// The sheet and its poses hang in the view's frame, so it sits the same whatever the view.
void BuildSheet(Parts& p, const MinorVerdictTuning& tuning) {
    // p.view must be set by now, which is why BuildCourt runs first.
    auto* viewNode = &p.view->gameObject();
    p.sheetShown = kit::Node("SheetShown", viewNode, ToVec3(tuning.sheetShown));
    // The sheet starts in exactly this pose, since both use kSheetHidden. At 1.2 up and 1.1 ahead,
    // the board's lower edge is about 44 degrees above the line of sight, out of view for a
    // vertical field of up to roughly 85 degrees.
    p.sheetHidden = kit::Node("SheetHidden", viewNode, kSheetHidden);
    p.sheet = kit::Node("CaseSheet", viewNode, kSheetHidden);
    kit::Solid("Paper", p.sheet, Shape::Box, {}, {kSheetWidth, kSheetHeight, 0.004f}, kPaper);
    // The paper reaches from z -0.002 to 0.002 and the board from 0.002 to 0.010, so the board
    // lies right behind the paper without cutting through it. Shifted down by 0.004, it shows
    // 0.016 above the paper and 0.024 below.
    kit::Solid("Board", p.sheet, Shape::Box, {0, -0.004f, 0.006f},
               {kSheetWidth + 0.03f, kSheetHeight + 0.04f, 0.008f}, {0.55f, 0.4f, 0.25f, 1});
    // Centred just above the paper's top edge and reaching to z -0.009, so it stands out in front
    // of the paper's face at -0.002.
    kit::Solid("Clip", p.sheet, Shape::Box, {0, kSheetHeight / 2 + 0.005f, -0.004f}, {0.12f, 0.035f, 0.01f},
               {0.7f, 0.72f, 0.76f, 1});
}

// Makes one line of the sheet's writing. The text lives on a canvas rather than under the sheet,
// so the WorldAnchoredElement ties it to the sheet's transform, with offset in the sheet's frame.
// The three lines share a canvas width of 760 and the same worldWidth, which keeps their font
// sizes (52, 46, 40) in proportion to each other.
engine::Text* SheetText(std::string name, GameObject* canvas, GameObject* sheet, Vec3 offset,
                        engine::Vec2 size, float worldWidth, float fontSize, Color color,
                        engine::Text::Align align) {
    auto* go =
        ui_kit::MakeText(std::move(name), canvas, Place::Center({0, 0}, size), "", fontSize, color, align);
    auto& anchor = go->AddComponent<kit::WorldAnchoredElement>();
    anchor.target = &sheet->transform();
    anchor.offset = offset;
    anchor.worldWidth = worldWidth;
    return go->GetComponent<engine::Text>();
}

// --- screens ---

struct Screens {
    engine::Text* crimeType = nullptr;
    engine::Text* narrative = nullptr;
    GameObject* buttons = nullptr;
    GameObject* bribe = nullptr;
};

// Builds the sheet's writing and the verdict buttons; p.sheet must exist. The click handlers hold
// level by reference, which works because the level is a component of the same root the canvases
// hang under.
Screens BuildScreens(GameObject& root, Parts& p, MinorVerdictLevel& level) {
    using Align = engine::Text::Align;
    Screens s;
    auto* texts = ui_kit::MakeCanvas("SheetTexts", kSheetSortingOrder, &root.transform());
    // 0.52 - 0.06 = 0.46, a margin of 0.03 on each side of the paper.
    const float inner = kSheetWidth - 0.06f;
    auto* title =
        SheetText("Title", texts, p.sheet, {0, 0.085f, 0}, {760, 64}, inner, 52, kInk, Align::MiddleCenter);
    // Only the title has a fixed text. The crime type and narrative start empty, and Assemble
    // hands them to the level.
    ui_kit::Localized(&title->gameObject(), InterfaceText::Get("bonus.case_sheet_title"));
    s.crimeType = SheetText("CrimeType", texts, p.sheet, {0, 0.037f, 0}, {760, 60}, inner, 46, kCrimeRed,
                            Align::MiddleCenter);
    s.narrative = SheetText("CrimeNarrative", texts, p.sheet, {0, -0.05f, 0}, {760, 200}, inner, 40, kInk,
                            Align::MiddleCenter);
    ui_kit::Shows(s.crimeType, "minor.crime");
    ui_kit::Shows(s.narrative, "minor.narrative");

    auto* ui = ui_kit::MakeCanvas("VerdictUI", kButtonsSortingOrder, &root.transform());
    // One parent for both answers, so a single SetActive shows or hides them together. The bribe
    // button is its sibling, not its child, and can be switched on its own.
    s.buttons = ui_kit::MakeElement("Buttons", ui, Place::Fill());
    // The helpers nest because each returns the object it was given: the button is made with an
    // empty label, then localized, then marked as a choice. Centres 480 apart and widths of 440
    // leave a gap of 40 between the two answers.
    ui_kit::MarkChoice(
        ui_kit::Localized(
            ui_kit::MakeButton("ArrestButton", s.buttons, Place::Bottom({-240, 180}, {440, 150}), "",
                               palette::kAnswerRed, 54, [&level] { level.ArrestButtonFunction(); }),
            InterfaceText::Get("bonus.arrest")),
        ui_kit::ChoiceSide::Red);
    ui_kit::MarkChoice(
        ui_kit::Localized(
            ui_kit::MakeButton("ForgiveButton", s.buttons, Place::Bottom({240, 180}, {440, 150}), "",
                               palette::kAnswerGreen, 54, [&level] { level.ForgiveButtonFunction(); }),
            InterfaceText::Get("bonus.forgive")),
        ui_kit::ChoiceSide::Green);
    // Hidden from the start; the level receives this object and the bribe button in Assemble.
    s.buttons->SetActive(false);

    // The bribe: watch a video, take the money, let the offender go.
    s.bribe = ui_kit::MakeButton("TakeBribeButton", ui, Place::Bottom({0, 360}, {720, 140}), "", kBribeGold,
                                 48, [&level] { level.TakeBribeButtonFunction(); });
    auto* label = ui_kit::LabelOf(s.bribe);
    // Between the video icon and the reward, so a long label shrinks or wraps instead of running
    // over them.
    label->rectTransform()->SetOffsetMin({110, 0});
    // On the 720 wide button this leaves the label 410, from 110 to 520. The video icon ends at 95
    // and the reward's box begins at 520, so changing either element means changing these insets.
    label->rectTransform()->SetOffsetMax({-200, 0});
    ui_kit::Localized(&label->gameObject(), InterfaceText::Get("bonus.take_bribe"));
    ui_kit::MakeImage("VideoIcon", s.bribe, Place::At({0, 0.5f}, {60, 0}, {70, 70}), Color::White(), "play");
    // Taken from the level's own constant, so the number on the button follows kBribeReward when
    // that changes.
    ui_kit::MakeText("Reward", s.bribe, Place::At({1, 0.5f}, {-125, 0}, {150, 70}),
                     "+" + std::to_string(MinorVerdictLevel::kBribeReward), 46, {1, 1, 0.85f, 1});
    ui_kit::MakeImage("GemIcon", s.bribe, Place::At({1, 0.5f}, {-30, 0}, {52, 52}), Color::White(), "gem");
    s.bribe->SetActive(false);
    return s;
}

// --- assembly ---

void Assemble(GameObject& root, const MinorVerdictTuning& tuning, const std::vector<ClipRef>& voices) {
    // The level comes first because the buttons' handlers capture it, though its fields are filled
    // only at the end. The builders then run in the order of their needs: the court gives the
    // view, the sheet hangs in the view, and the texts are anchored to the sheet.
    auto& level = root.AddComponent<MinorVerdictLevel>();
    Parts p;
    BuildCourt(root, tuning, p);
    BuildSheet(p, tuning);
    Screens s = BuildScreens(root, p, level);

    for (auto* place : p.places) level.spawnLocations.push_back(&place->transform());
    level.exitLocationArrested = &p.exitArrested->transform();
    level.exitLocationForgiven = &p.exitForgiven->transform();
    level.audiosArray = voices;
    level.hitAudio = p.gavel.blow;
    level._ActionMask = {"body"};  // the happy walk moves the whole body
    // With no ScenarioManager instance, happyWalk keeps its default value and the rest of the
    // phase is still built.
    if (auto* manager = ScenarioManager::_instance.get())
        level.happyWalk = manager->GetAnimationClip("happywalk");
    level.crimeNarrativeText = s.narrative;
    level.crimeType = s.crimeType;
    // The level gets the sheet itself and, separately, its two poses; the markers are siblings of
    // the sheet, so moving the sheet does not move them. The gavel is handed over the same way,
    // with four poses.
    level.casePosition = &p.sheet->transform();
    level.caseAppearPosition = &p.sheetShown->transform();
    level.caseDisappearPosition = &p.sheetHidden->transform();
    level.gavelPosition = &p.gavel.gavel->transform();
    level.gavelIdlePosition = &p.gavel.rest->transform();
    level.gavelBeforeHitPosition = &p.gavel.raised->transform();
    level.gavelHitPosition = &p.gavel.struck->transform();
    level.buttons = s.buttons;
    level.takeBribeButton = s.bribe;
    level.moneyFX = p.money;
}

}  // namespace

engine::PrefabRef MakeMinorVerdictPhasePrefab(const MinorVerdictTuning& tuning, std::vector<ClipRef> voices) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "MinorVerdictPhase";
    // The lambda keeps its own copies of the tuning and the clips, so the caller's objects may be
    // gone when build runs. Assemble only reads them, so build can run more than once and fill a
    // separate root each time.
    prefab->build = [tuning, voices = std::move(voices)](GameObject& root) {
        Assemble(root, tuning, voices);
    };
    return prefab;
}

}  // namespace verdict
