// Sections: hall · agents · screens · assembly
#include "scenes/evidence_prefab.h"

#include "content/interface_text.h"
#include "localization/localization_manager.h"
#include "platform/anim/animator.h"
#include "platform/render/figure.h"
#include "platform/render/particle_effect.h"
#include "pretrial/evidence_level.h"
#include "scenes/character_looks.h"
#include "scenes/palette.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/talk_balloon.h"
#include "scenes/ui_kit.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

constexpr Color kFloor{0.46f, 0.33f, 0.22f, 1};
constexpr Color kWall{0.8f, 0.78f, 0.7f, 1};
constexpr Color kWood{0.33f, 0.2f, 0.11f, 1};
// At alpha 0.92 a little of the hall shows through the evidence board.
constexpr Color kPanel{0.12f, 0.15f, 0.24f, 0.92f};
constexpr int kScreenSortingOrder = 4;
constexpr int kFailedSortingOrder = 15;  // over the HUD: the level is over

// Where the agent stands at the bench, and where the balloon over it floats.
constexpr Vec3 kBenchSpot{0.2f, 0, 2.4f};
constexpr Vec3 kBalloonSpot{0.27f, 2.4f, 2.4f};  // over the tallest agent's head, clear of the board

// What the builders leave for Assemble: BuildHall fills most of it, BuildAgents adds the agents
// and BuildScreens the balloon. The pointers own nothing; the objects belong to the tree under
// root. Each field is null until its builder has run, so Assemble copies them into EvidenceLevel
// last.
struct Parts {
    GameObject* walkPath = nullptr;
    GameObject* exitPath = nullptr;
    GameObject* spawn = nullptr;
    GameObject* inspect = nullptr;
    GameObject* accepted = nullptr;
    GameObject* balloon = nullptr;
    engine::SpriteRenderer* boardTick1 = nullptr;
    engine::SpriteRenderer* boardTick2 = nullptr;
    engine::ParticleEffect* rightFx = nullptr;
    engine::ParticleEffect* wrongFx = nullptr;
    engine::Camera* hallCamera = nullptr;
    std::vector<GameObject*> agents;
};

// --- hall ---

void BuildHall(GameObject& root, Parts& p) {
    auto* hall = kit::Node("Hall", &root);
    kit::BuildRoomShell(hall, {.width = 9,
                               .height = 3.6f,
                               .depth = 10,
                               .centerZ = 3,
                               .backZ = 6,
                               .sideBlocks = 6,
                               .floor = kFloor,
                               .wall = kWall});
    // Each door is 2.2 tall and centred at 1.1, so it stands on the floor, just in front of the
    // back wall at z 6. The walk path starts at this door's x, -3.2, and the exit path passes the
    // other one's, 3.2. Move a door and its path together.
    kit::Solid("EntryDoor", hall, Shape::Box, {-3.2f, 1.1f, 5.94f}, {1.1f, 2.2f, 0.05f}, kWood);
    kit::Solid("ExitDoor", hall, Shape::Box, {3.2f, 1.1f, 5.94f}, {1.1f, 2.2f, 0.05f}, kWood);
    kit::Solid("Seal", hall, Shape::Cylinder, {0, 2.5f, 5.93f}, {1.0f, 0.04f, 1.0f}, palette::kGold,
               {90, 0, 0});
    // The smaller disc lies 0.03 nearer to the camera than the gold one. At the same depth the two
    // faces would fight, and behind it this one would be hidden; in front, it leaves a gold rim.
    kit::Solid("SealInner", hall, Shape::Cylinder, {0, 2.5f, 5.9f}, {0.8f, 0.04f, 0.8f},
               {0.25f, 0.3f, 0.55f, 1}, {90, 0, 0});
    // The judge's bench, in front of the camera.
    kit::Solid("Bench", hall, Shape::Box, {0, 0.6f, -0.55f}, {2.8f, 1.2f, 0.35f}, kWood);
    kit::Solid("BenchTop", hall, Shape::Box, {0, 1.22f, -0.6f}, {3.0f, 0.06f, 0.55f},
               {0.25f, 0.15f, 0.08f, 1});
    kit::Solid("EvidenceTable", hall, Shape::Box, {-1.5f, 0.45f, 0.6f}, {1.0f, 0.9f, 0.6f}, kWood);
    // The children are the path's points, in walking order: from the entry door to kBenchSpot.
    // BuildAgents reads child 0 as the place where agents are created, so the first point must
    // stay first.
    p.walkPath = kit::Node("PeopleWalkPath", hall);
    for (Vec3 v :
         {Vec3{-3.2f, 0, 5.4f}, Vec3{-2.3f, 0, 4.1f}, Vec3{-0.9f, 0, 3.4f}, Vec3{0.25f, 0, 2.9f}, kBenchSpot})
        kit::Node("P", p.walkPath, v);
    // Continues from the bench to the exit door. The last point, at z 6.4, lies behind the back
    // wall at z 6, so an agent who walks the whole path ends up out of the hall.
    p.exitPath = kit::Node("PeopleExitWalkPath", hall);
    for (Vec3 v : {Vec3{1.2f, 0, 2.9f}, Vec3{2.4f, 0, 3.9f}, Vec3{3.2f, 0, 5.3f}, Vec3{3.3f, 0, 6.4f}})
        kit::Node("P", p.exitPath, v);
    // In front of the agent's chest, between the hands, clear of the arms.
    p.spawn = kit::Node("EvidenceSpawn", &root, kBenchSpot + Vec3{0, 1.12f, -0.38f});
    // Between the judge and the agent, off to the side: it never covers the agent, the balloon
    // or the answers.
    p.inspect = kit::Node("InspectLocation", &root, {-0.7f, 1.45f, 0.9f});
    // Just above the evidence table: the table is 0.9 high (centre 0.45), and an accepted item is
    // placed at height 1.0 over the same x and z.
    p.accepted = kit::Node("AcceptedPosition", &root, {-1.5f, 1.0f, 0.6f});

    // The board on the wall, with a tick per case item.
    auto* board = kit::Node("WallBoard", hall, {-3.2f, 1.9f, 3.4f}, {0, -70, 0});
    kit::Solid("Cork", board, Shape::Box, {0, 0, 0}, {1.4f, 1.0f, 0.05f}, {0.72f, 0.55f, 0.35f, 1});
    kit::Solid("Frame", board, Shape::Box, {0, 0, 0.01f}, {1.5f, 1.1f, 0.04f}, kWood);
    for (int i = 0; i < 2; ++i) {
        // Card 1 is centred at 0.22 and card 2 at -0.22. With a height of 0.3 they cover 0.07 to
        // 0.37 and -0.37 to -0.07, both inside the cork, which reaches from -0.5 to 0.5.
        const float y = 0.22f - 0.44f * float(i);
        kit::Solid("Card" + std::to_string(i + 1), board, Shape::Box, {-0.15f, y, -0.03f},
                   {0.8f, 0.3f, 0.01f}, {0.97f, 0.96f, 0.9f, 1});
        // The tick's colour has alpha 0, so the sprite is there but cannot be seen. Showing it
        // means raising the alpha; the object is already active.
        auto* tick = kit::Sprite("Tick" + std::to_string(i + 1), board, {0.45f, y, -0.04f}, {0.26f, 0.26f},
                                 "check", {0.2f, 0.75f, 0.3f, 0});
        (i == 0 ? p.boardTick1 : p.boardTick2) = tick;
    }

    // Both effects sit at the inspection spot, where the item is judged, and differ in colour and
    // sprite. The local position can be copied as it is because the effect and InspectLocation are
    // both children of root. p.inspect must be set before this is called.
    auto effect = [&](const char* name, Color color, const char* sprite) {
        auto& fx = kit::Node(name, &root, p.inspect->transform().localPosition)
                       ->AddComponent<engine::ParticleEffect>();
        fx.duration = 0.5f;
        fx.count = 24;
        fx.speed = 1.2f;
        fx.lifetime = 0.9f;
        fx.size = 0.08f;
        fx.color = color;
        fx.sprite = sprite;
        return &fx;
    };
    p.rightFx = effect("TrueEvidencePickedFX", {0.35f, 0.95f, 0.45f, 1}, "star");
    p.wrongFx = effect("FalseEvidencePickedFX", {1, 0.35f, 0.3f, 1}, "cross");
    // A little to the left, so the agent and the balloon over them stand clear of the board.
    p.hallCamera = kit::CameraMarker("HallCamera", &root, {-0.3f, 2.1f, -1.7f}, {-0.3f, 1.3f, 2.4f}, 60);
}

// --- agents ---

void BuildAgents(GameObject& root, Parts& p, int count) {
    constexpr int kLooks = 5;  // agent1 .. agent5 in data/characters.json, repeated for more agents
    for (int i = 0; i < count; ++i) {
        // Agents all start on the first point of the walk path, so BuildHall has to run first. The
        // point's position is local to the path while the agent hangs on root; the two agree as
        // long as neither the hall nor the path node is moved.
        auto* agent =
            kit::Node("Agent" + std::to_string(i), &root, p.walkPath->transform().GetChild(0)->localPosition);
        // The remainder wraps the looks around: agent 0 gets agent1, agent 4 gets agent5, and
        // agent 5 gets agent1 again. A look added to the data is not used until kLooks is raised.
        agent->AddComponent<engine::Figure>().look = CharacterLook("agent" + std::to_string(i % kLooks + 1));
        agent->AddComponent<engine::Animator>();
        p.agents.push_back(agent);
    }
}

// --- screens ---

struct Screens {
    // The interface objects that Assemble hands to EvidenceLevel. In the arrays, index 0 belongs
    // to the first case item and index 1 to the second, matching the evidence1 and evidence2
    // fields.
    GameObject* decide = nullptr;
    engine::Text* acceptText = nullptr;
    engine::Text* rejectText = nullptr;
    engine::Text* agentText = nullptr;
    GameObject* board = nullptr;
    engine::Image* icons[2] = {};
    engine::Text* names[2] = {};
    GameObject* ticks[2] = {};
    GameObject* failed = nullptr;
    GameObject* retry = nullptr;
};

// The button callbacks hold a reference to level, so level must exist before this runs and live as
// long as the buttons. Both conditions hold because the component and the canvases hang on the
// same root.
Screens BuildScreens(GameObject& root, Parts& p, EvidenceLevel& level) {
    Screens s;
    // The text is 1.28 wide in a balloon of 1.45, which leaves a margin of 0.085 on each side.
    const TalkBalloon balloon = MakeTalkBalloon(root, {.textName = "AgentText",
                                                       .kind = "line.agent",
                                                       .position = kBalloonSpot,
                                                       .faceCamera = true,
                                                       .size = {1.45f, 0.78f},
                                                       .textWidth = 1.28f,
                                                       .fontSize = 64});
    p.balloon = balloon.balloon;
    s.agentText = balloon.text;

    s.decide = ui_kit::MakeCanvas("DecideUI", kScreenSortingOrder, &root.transform());
    // Accept stands 210 above Reject and each is 175 high, so 35 stays free between them. Both
    // labels start empty; EvidenceLevel gets the text components and can put in the answers that
    // fit the item.
    auto* accept = ui_kit::MakeButton("AcceptButton", s.decide, Place::Bottom({0, 430}, {940, 175}), "",
                                      palette::kAnswerGreen, 46, [&level] { level.AcceptButton(); });
    auto* reject = ui_kit::MakeButton("RejectButton", s.decide, Place::Bottom({0, 220}, {940, 175}), "",
                                      palette::kAnswerRed, 46, [&level] { level.RejectButton(); });
    ui_kit::MarkChoice(accept, ui_kit::ChoiceSide::Green);
    ui_kit::MarkChoice(reject, ui_kit::ChoiceSide::Red);
    s.acceptText = ui_kit::LabelOf(accept);
    s.rejectText = ui_kit::LabelOf(reject);
    s.decide->SetActive(false);

    auto* boardCanvas = ui_kit::MakeCanvas("EvidenceBoardCanvas", kScreenSortingOrder, &root.transform());
    s.board =
        ui_kit::MakeImage("EvidenceBoard", boardCanvas, Place::At({0, 1}, {250, -317}, {460, 264}), kPanel);
    // The board is for reading, so its images let taps through to whatever lies under them.
    s.board->GetComponent<engine::Image>()->raycastTarget = false;
    ui_kit::Localized(
        ui_kit::MakeText("Title", s.board, Place::Top({0, 10}, {440, 56}), "", 38, palette::kGold),
        InterfaceText::Get("pretrial.evidence_title"));
    for (int i = 0; i < 2; ++i) {
        // The entries start at 72 and 166, below the title, and are 90 high. The second ends at
        // 256, inside the panel's height of 264; a third would not fit.
        auto* entry = ui_kit::MakeElement("Entry" + std::to_string(i + 1), s.board,
                                          Place::Top({0, 72 + 94 * float(i)}, {440, 90}));
        s.icons[i] =
            ui_kit::MakeImage("Icon", entry, Place::At({0, 0.5f}, {40, 0}, {62, 62}), engine::Color::White())
                ->GetComponent<engine::Image>();
        s.icons[i]->raycastTarget = false;
        // In an entry 440 wide the icon covers 9 to 71, the name 80 to 372 and the tick 372 to
        // 428. A wider name would run under the tick.
        s.names[i] = ui_kit::MakeText("Name", entry, Place::At({0.5f, 0.5f}, {6, 0}, {292, 88}), "", 36,
                                      engine::Color::White(), engine::Text::Align::MiddleLeft)
                         ->GetComponent<engine::Text>();
        ui_kit::Shows(s.names[i], "evidence");
        auto* tick = ui_kit::MakeImage("Tick", entry, Place::At({1, 0.5f}, {-40, 0}, {56, 56}),
                                       {0.35f, 0.9f, 0.45f, 1}, "check");
        auto* image = tick->GetComponent<engine::Image>();
        image->raycastTarget = false;
        // A radial fill lets the tick be drawn in as a sweep. With fillAmount at 0 nothing is
        // drawn even when the object is active, so showing the tick takes both SetActive and a
        // growing fill.
        image->type = engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Radial360;
        image->fillAmount = 0;
        tick->SetActive(false);
        s.ticks[i] = tick;
    }

    s.failed = ui_kit::MakeCanvas("FailedUI", kFailedSortingOrder, &root.transform());
    // Made before the panel, so that it lies behind the panel and darkens only the scene.
    ui_kit::MakeImage("Dim", s.failed, Place::Fill(), {0, 0, 0, 0.75f});
    auto* panel = ui_kit::MakeImage("Panel", s.failed, Place::Center({0, 0}, {860, 640}), palette::kPanel);
    ui_kit::Localized(
        ui_kit::MakeText("Title", panel, Place::Top({0, 50}, {800, 110}), "", 76, palette::kAnswerRed),
        InterfaceText::Get("pretrial.failed_title"));
    ui_kit::Localized(ui_kit::MakeText("Reason", panel, Place::Center({0, 40}, {780, 160}), "", 46),
                      InterfaceText::Get("pretrial.failed_reason"));
    s.retry =
        ui_kit::Localized(ui_kit::MakeButton("RetryButton", panel, Place::Bottom({0, 70}, {560, 160}), "",
                                             palette::kAnswerGreen, 52, [&level] { level.FailButton(); }),
                          InterfaceText::Get("pretrial.failed_button"));
    s.failed->SetActive(false);
    return s;
}

// --- assembly ---

void Assemble(GameObject& root, const PretrialTuning& tuning, const std::vector<ClipRef>& voices,
              const LineTables& lines) {
    // The level is added before the screens because their buttons call it, but its fields stay
    // unset until the assignments below. The hall comes before the agents, who need the walk path,
    // and the screens before the wiring, as they also fill p.balloon.
    auto& level = root.AddComponent<EvidenceLevel>();
    Parts p;
    BuildHall(root, p);
    BuildAgents(root, p, tuning.agentCount);
    Screens s = BuildScreens(root, p, level);

    // The hall's view is where the phase begins.
    root.AddComponent<kit::PlaceCameraOnEnable>().marker = p.hallCamera;

    for (auto* agent : p.agents) level.agentsArray.push_back(agent);
    level.audios = voices;
    level.lineTables = lines;
    level.acceptButtonText = s.acceptText;
    level.rejectButtonText = s.rejectText;
    level.levelFailedButton = s.retry;
    level.peopleWalkPath = p.walkPath;
    level.peopleExitWalkPath = p.exitPath;
    level.peopleWalkDuration = tuning.peopleWalkDuration;
    level.dialogueBalloon = p.balloon;
    level.agentText = s.agentText;
    level.decideUI = s.decide;
    level.falseEvidencePickedFX = p.wrongFx;
    level.trueEvidencePickedFX = p.rightFx;
    level.evidenceSpawnPos = p.spawn;
    level.inspectLocation = &p.inspect->transform();
    level.acceptedPosition = &p.accepted->transform();
    level.evidenceUI = s.board;
    level.evidence1Icon = s.icons[0];
    level.evidence2Icon = s.icons[1];
    level.evidence1Text = s.names[0];
    level.evidence2Text = s.names[1];
    level.evidence1Tick = s.ticks[0];
    level.evidence2Tick = s.ticks[1];
    // Each case item has two ticks: these on the board on the wall, which start transparent, and
    // the ones above on the screen, which start inactive.
    level.evidence1BoardTick = p.boardTick1;
    level.evidence2BoardTick = p.boardTick2;
    level.failedUI = s.failed;
}

}  // namespace

engine::PrefabRef MakeEvidencePhasePrefab(const PretrialTuning& tuning, std::vector<ClipRef> voices,
                                          LineTables lines) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "EvidencePhase";
    // The lambda keeps its own copies of the tuning, voices and lines, so the prefab can outlive
    // the caller's values. Assemble takes them as const and copies them into the level, so each
    // build starts from the same data.
    prefab->build = [tuning, voices = std::move(voices), lines = std::move(lines)](GameObject& root) {
        Assemble(root, tuning, voices, lines);
    };
    return prefab;
}

}  // namespace verdict
