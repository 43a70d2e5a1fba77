// Sections: quarrels · hall · balloons and answers · assembly
#include "scenes/dilemma_prefab.h"

#include "bonus/dilemma_level.h"
#include "platform/store/errors.h"
#include "platform/store/resources.h"
#include "scenes/bonus_court_kit.h"
#include "scenes/bonus_people.h"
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

// Both the resource to load and the start of each error message made here.
constexpr const char* kFile = "dilemmas.json";
constexpr Color kWall{0.82f, 0.76f, 0.62f, 1};
constexpr Color kFloor{0.42f, 0.3f, 0.22f, 1};
constexpr Color kCarpet{0.55f, 0.12f, 0.14f, 1};
constexpr Color kBrass{0.85f, 0.68f, 0.28f, 1};
constexpr Color kRope{0.62f, 0.1f, 0.12f, 1};
constexpr Color kDoor{0.38f, 0.24f, 0.13f, 1};
constexpr Color kWords{0.1f, 0.1f, 0.14f, 1};
constexpr int kBalloonSortingOrder = 3;  // over the 3D hall, under the buttons and the HUD
constexpr int kAnswerSortingOrder = 4;

// The balloons in the view's own frame (x right, y up, z ahead, world units).
constexpr Vec3 kLeftBalloon{-0.19f, 0.3f, 1.2f}, kRightBalloon{0.19f, 0.3f, 1.2f};
// In world units like the balloon positions. The width of the words is derived from it in
// BalloonText, so the two change together.
constexpr engine::Vec2 kBalloonSize{0.34f, 0.2f};

// --- quarrels ---

struct DilemmaEntry {
    bool leftGreen = true;
    std::string left, right, leftText, rightText, greenText, redText;

    void ReadFields(engine::JsonFields& f) {
        f.Field("leftGreen", leftGreen);
        // Pairs each key with its member, so a new text needs one more row here. Only the first
        // row spells out the pair, and the others take its type.
        for (auto [key, field] : {std::pair{"left", &left},
                                  {"right", &right},
                                  {"leftText", &leftText},
                                  {"rightText", &rightText},
                                  {"greenText", &greenText},
                                  {"redText", &redText}})
            f.Field(key, *field);
    }
};

struct DilemmaLevelEntry {
    std::vector<DilemmaEntry> dilemmas;
    void ReadFields(engine::JsonFields& f) { f.Field("dilemmas", dilemmas); }
};

// The records nest as the file does: the file holds levels, a level holds quarrels. They serve
// only for parsing, and ReadDilemmaLevels turns them into the records the level plays.
struct DilemmaFile {
    std::vector<DilemmaLevelEntry> dilemmaLevels;
    void ReadFields(engine::JsonFields& f) { f.Field("dilemmaLevels", dilemmaLevels); }
};

// It always throws, and being marked noreturn lets Person end in its catch block without returning
// a value.
[[noreturn]] void Broken(const std::string& where, const std::string& what) {
    throw engine::ContentError(std::string(kFile) + ": " + where + ": " + what);
}

engine::PrefabRef Person(const std::string& look, const std::string& where) {
    if (look.empty()) Broken(where, "name a look of characters.json");
    // An unknown look is reported without its place in this file, so the error is caught and
    // thrown again with the place put before its words.
    try {
        return MakePersonPrefab(look, DilemmaLevel::kPersonScale, false);
    } catch (const engine::ContentError& e) {
        Broken(where, e.what());
    }
}

// --- hall ---

struct Parts {
    // Carries the objects from the builders to Assemble, which hands them to the level. It holds
    // plain pointers and lives only while one copy is being built.
    std::vector<GameObject*> leftPlaces, rightPlaces;
    GameObject* leftExit = nullptr;
    GameObject* rightExit = nullptr;
    bonus_kit::GavelParts gavel;
    engine::Camera* view = nullptr;
    GameObject* leftBalloon = nullptr;
    GameObject* rightBalloon = nullptr;
};

void BuildHall(GameObject& root, const DilemmaTuning& tuning, Parts& p) {
    auto* room = bonus_kit::BuildRoom(root, kWall, kFloor);
    // Centred at half its thickness, so its underside is level with the floor at y 0.
    kit::Solid("Carpet", room, Shape::Box, {0, 0.005f, 3}, {1.0f, 0.01f, 6}, kCarpet);
    // The rope between the two queues.
    for (int i = 0; i < 4; ++i) {
        const float z = 1.8f + 1.1f * float(i);
        kit::Solid("Post", room, Shape::Cylinder, {0, 0.45f, z}, {0.06f, 0.9f, 0.06f}, kBrass);
        kit::Solid("PostBase", room, Shape::Cylinder, {0, 0.02f, z}, {0.22f, 0.04f, 0.22f}, kBrass);
        // Each post after the first brings the rope back to the one before it. Post 1 is at z 2.9,
        // so its rope is centred at 2.35 and reaches from 1.8 to 2.9. Four posts have three ropes.
        if (i > 0) kit::Solid("Rope", room, Shape::Box, {0, 0.78f, z - 0.55f}, {0.035f, 0.035f, 1.1f}, kRope);
    }
    // The doors take only z from the tuning, while x is fixed by the side walls. Moving an exit
    // along the wall moves its door too, but moving it inwards doesn't.
    const Vec3 leftExit = ToVec3(tuning.leftExit), rightExit = ToVec3(tuning.rightExit);
    kit::Solid("LeftDoor", room, Shape::Box, {-4.44f, 1.1f, leftExit.z}, {0.05f, 2.2f, 1.1f}, kDoor);
    kit::Solid("RightDoor", room, Shape::Box, {4.44f, 1.1f, rightExit.z}, {0.05f, 2.2f, 1.1f}, kDoor);

    auto* left = kit::Node("LeftQueue", &root);
    auto* right = kit::Node("RightQueue", &root);
    // One loop fills both queues, so the tuning has to give at least as many right places as left
    // ones. The order is kept: index i is the same place in the tuning, in the object's name and
    // in the level's list.
    for (size_t i = 0; i < tuning.leftPlaces.size(); ++i) {
        p.leftPlaces.push_back(bonus_kit::FloorMark("Place" + std::to_string(i), left,
                                                    ToVec3(tuning.leftPlaces[i]), {0, 0, -1}));
        p.rightPlaces.push_back(bonus_kit::FloorMark("Place" + std::to_string(i), right,
                                                     ToVec3(tuning.rightPlaces[i]), {0, 0, -1}));
    }
    // The exits point outwards, left and right, while the places in the queues point towards the
    // bench.
    p.leftExit = bonus_kit::FloorMark("LeftExit", left, leftExit, {-1, 0, 0});
    p.rightExit = bonus_kit::FloorMark("RightExit", right, rightExit, {1, 0, 0});

    p.gavel = bonus_kit::BuildGavel(root, {0.3f, bonus_kit::kBenchTop, -0.45f}, -70);
    p.view = kit::FirstView("View", root, ToVec3(tuning.view.position), ToVec3(tuning.view.target),
                            tuning.view.fieldOfView);
}

// --- balloons and answers ---

GameObject* Balloon(std::string name, Parts& p, Vec3 at) {
    // A child of the view's object, so `at` is in the camera's frame and the balloon keeps its
    // place on the screen wherever the tuning puts the camera. The view must therefore exist
    // before this is called.
    auto* balloon = kit::Node(std::move(name), &p.view->gameObject(), at);
    auto& sprite = balloon->AddComponent<engine::SpriteRenderer>();
    sprite.size = kBalloonSize;
    // Fully transparent at first, though the object is active.
    sprite.color = {1, 1, 1, 0};
    sprite.sortingOrder = 5;
    return balloon;
}

engine::Text* BalloonText(std::string name, GameObject* canvas, GameObject* balloon) {
    auto* go = ui_kit::MakeText(std::move(name), canvas, Place::Center({0, 0}, {460, 250}), "", 44, kWords);
    ui_kit::Shows(go, "dilemma.line");
    // The words are on a canvas and the balloon is in the 3D world, so this component ties the two
    // together. The width is 0.34 - 0.03 = 0.31, which leaves a margin of 0.015 on each side.
    auto& anchor = go->AddComponent<kit::WorldAnchoredElement>();
    anchor.target = &balloon->transform();
    anchor.worldWidth = kBalloonSize.x - 0.03f;
    return go->GetComponent<engine::Text>();
}

// --- assembly ---

void Assemble(GameObject& root, const DilemmaTuning& tuning, const std::vector<DilemmaLevelC>& levels) {
    // Before the level: the level's first talk starts typing as it wakes.
    engine::AudioSource* typing = kit::SoundEffect(&root, "sfx/typing_loop", true);
    auto& level = root.AddComponent<DilemmaLevel>();
    Parts p;
    // Must come before the balloons, because it sets p.view, which they are attached to.
    BuildHall(root, tuning, p);
    p.leftBalloon = Balloon("LeftBalloon", p, kLeftBalloon);
    p.rightBalloon = Balloon("RightBalloon", p, kRightBalloon);

    auto* texts = ui_kit::MakeCanvas("BalloonTexts", kBalloonSortingOrder, &root.transform());
    level.leftTalkingTMP = BalloonText("LeftTalkingText", texts, p.leftBalloon);
    level.rightTalkingTMP = BalloonText("RightTalkingText", texts, p.rightBalloon);

    auto* answers = ui_kit::MakeCanvas("AnswerUI", kAnswerSortingOrder, &root.transform());
    // Side by side, so the gavel on the bench shows over them.
    auto* good = ui_kit::MakeButton("GoodButton", answers, Place::Bottom({-240, 180}, {450, 170}), "",
                                    palette::kAnswerGreen, 42, [&level] { level.GoodButtonFunction(); });
    // Both callbacks hold the level by reference, so the buttons have to stay under the same root
    // as the level. The pair spans x -465 to -15 and 15 to 465, with 30 between them.
    auto* bad = ui_kit::MakeButton("BadButton", answers, Place::Bottom({240, 180}, {450, 170}), "",
                                   palette::kAnswerRed, 42, [&level] { level.BadButtonFunction(); });
    ui_kit::Shows(good, "dilemma.answer");
    ui_kit::Shows(bad, "dilemma.answer");
    ui_kit::MarkChoice(good, ui_kit::ChoiceSide::Green);
    ui_kit::MarkChoice(bad, ui_kit::ChoiceSide::Red);
    // Hidden and without words so far. The level gets the buttons and their labels below.
    good->SetActive(false);
    bad->SetActive(false);

    // A copy, because the template keeps its own list for the next time it is built.
    level.dilemmaLevels = levels;
    for (auto* place : p.leftPlaces) level.leftPositions.push_back(&place->transform());
    for (auto* place : p.rightPlaces) level.rightPositions.push_back(&place->transform());
    level.leftExitPosition = &p.leftExit->transform();
    level.rightExitPosition = &p.rightExit->transform();
    level.hammer = &p.gavel.gavel->transform();
    // Three fixed poses for the one moving gavel: at rest, raised and struck.
    level.hammerIdlePosition = &p.gavel.rest->transform();
    level.hammerUpPosition = &p.gavel.raised->transform();
    level.hammerHitPosition = &p.gavel.struck->transform();
    level.leftTalkingBalloon = p.leftBalloon;
    level.rightTalkingBalloon = p.rightBalloon;
    level.goodButton = good;
    level.badButton = bad;
    level.goodButtonText = ui_kit::LabelOf(good);
    level.badButtonText = ui_kit::LabelOf(bad);
    level.typeSound = typing;
    level.hammerHitSound = p.gavel.blow;
    level.actionMask = {"upper"};  // cheering and crying while the legs walk off
}

}  // namespace

// Checks and converts the whole file at once. The people's templates are made here too, so an
// unknown look fails while the file is read and not in the middle of a quarrel.
std::vector<DilemmaLevelC> ReadDilemmaLevels() {
    auto text = engine::Resources().Load(kFile);
    if (!text) throw engine::ContentError(std::string(kFile) + ": the file is missing");
    const auto file = engine::ParseJsonAs<DilemmaFile>(*text, kFile);
    // More levels than needed are accepted, but they are converted and checked like the rest, so a
    // mistake in a spare level also throws.
    if (file.dilemmaLevels.size() < size_t(kDilemmaLevelCount))
        Broken("$.dilemmaLevels", "expected " + std::to_string(kDilemmaLevelCount) + " levels, found " +
                                      std::to_string(file.dilemmaLevels.size()));
    std::vector<DilemmaLevelC> levels;
    for (size_t l = 0; l < file.dilemmaLevels.size(); ++l) {
        DilemmaLevelC level;
        const auto& entries = file.dilemmaLevels[l].dilemmas;
        for (size_t d = 0; d < entries.size(); ++d) {
            const DilemmaEntry& e = entries[d];
            // The place in the file for error messages, counted from 0: the second quarrel of the
            // first level is "$.dilemmaLevels[0].dilemmas[1]".
            const std::string where =
                "$.dilemmaLevels[" + std::to_string(l) + "].dilemmas[" + std::to_string(d) + "]";
            // Only the words are checked here, since Person refuses an empty look itself.
            for (auto [key, value] : {std::pair{"leftText", &e.leftText},
                                      {"rightText", &e.rightText},
                                      {"greenText", &e.greenText},
                                      {"redText", &e.redText}})
                if (value->empty()) Broken(where + "." + key, "the text is missing");
            // Filled by position, so the order must match the record's fields. The four texts have
            // one type, and swapping two of them would still compile. The left person is made
            // first, so a mistake there is the one reported.
            level.dilemmas.push_back({e.leftGreen, Person(e.left, where + ".left"),
                                      Person(e.right, where + ".right"), e.leftText, e.rightText, e.greenText,
                                      e.redText});
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

engine::PrefabRef MakeDilemmaPhasePrefab(const DilemmaTuning& tuning, std::vector<DilemmaLevelC> levels) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "DilemmaPhase";
    // The closure owns its tuning and levels, so the template can be built long after the caller's
    // values are gone.
    prefab->build = [tuning, levels = std::move(levels)](GameObject& root) {
        Assemble(root, tuning, levels);
    };
    return prefab;
}

}  // namespace verdict
