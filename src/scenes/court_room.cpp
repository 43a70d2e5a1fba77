// The courtroom in 3D: the room and its furniture, the spots and cameras of the trial, the
// speech balloons, the gallery crowd, the court's sounds, the gavel, and the props and effects
// of the six executions.
//
// Sections: room · people's spots and cameras · balloons · crowd · sounds · executions
#include "flow/player_comforts.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/render/figure.h"
#include "scenes/court_parts.h"
#include "scenes/palette.h"
#include "scenes/pretrial_scene_kit.h"

namespace verdict::court_parts {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
namespace kit = pretrial_kit;

namespace {

constexpr Color kFloor{0.42f, 0.28f, 0.18f, 1};
constexpr Color kWall{0.74f, 0.66f, 0.55f, 1};
constexpr Color kPanelling{0.36f, 0.22f, 0.12f, 1};
constexpr Color kWood{0.45f, 0.27f, 0.13f, 1};
constexpr Color kDarkWood{0.27f, 0.15f, 0.07f, 1};
constexpr Color kBalloon{1, 1, 1, 0};  // faded in when someone speaks
constexpr int kBalloonOrder = 5;

// --- room ---

void BuildHall(GameObject& root) {
    auto* hall = kit::Node("Courtroom", &root);
    // A depth of 12 around centerZ 4 covers z from -2 to 10, which keeps kJudgeEye at z -0.5
    // inside the hall. The ceiling below repeats the same width, depth and centre by hand, so a
    // change here must be made there too. The pieces on the back wall sit just short of backZ 9.6.
    kit::BuildRoomShell(hall, {.width = 8,
                               .height = 4,
                               .depth = 12,
                               .centerZ = 4,
                               .backZ = 9.6f,
                               .sideBlocks = 8,
                               .floor = kFloor,
                               .wall = kWall});
    kit::TiledBox("Ceiling", hall, {0, 4.0f, 4}, {8, 0.1f, 12}, {0.86f, 0.82f, 0.74f, 1}, 4, 1, 6);
    kit::TiledBox("Cornice", hall, {0, 3.8f, 9.5f}, {8, 0.3f, 0.14f}, kPanelling, 4, 1, 1);
    kit::TiledBox("BackPanelling", hall, {0, 0.6f, 9.5f}, {8, 1.2f, 0.06f}, kPanelling, 6, 1, 1);
    // The seal of the court over the gallery, and two windows.
    kit::Solid("Seal", hall, Shape::Cylinder, {0, 2.9f, 9.52f}, {1.2f, 0.04f, 1.2f}, palette::kGold,
               {90, 0, 0});
    // The inner disc is smaller, 0.95 against 1.2, and stands 0.03 nearer the judge, so the gold
    // disc behind it shows as a ring. At equal depth the two faces would fight for the same
    // pixels.
    kit::Solid("SealInner", hall, Shape::Cylinder, {0, 2.9f, 9.49f}, {0.95f, 0.04f, 0.95f},
               {0.2f, 0.26f, 0.5f, 1}, {90, 0, 0});
    for (float x : {-2.6f, 2.6f})
        kit::Solid("Window", hall, Shape::Box, {x, 2.6f, 9.52f}, {1.2f, 1.5f, 0.04f},
                   {0.62f, 0.78f, 0.92f, 1});

    // The judge's bench runs across the front of the view.
    kit::Solid("Bench", hall, Shape::Box, {0, 0.66f, 0.3f}, {3.6f, 1.32f, 0.7f}, kWood);
    // The slab is placed by its centre, so half its 0.06 thickness is taken off: 1.33 + 0.03 puts
    // the upper face exactly at kBenchTop, 1.36. The sound block and the execution props measure
    // their height from that face.
    kit::Solid("BenchTop", hall, Shape::Box, {0, kBenchTop - 0.03f, 0.2f}, {3.8f, 0.06f, 0.95f}, kDarkWood);
    kit::Solid("BenchFront", hall, Shape::Box, {0, 0.7f, 0.66f}, {3.0f, 0.9f, 0.04f}, kPanelling);
    kit::Solid("SoundBlock", hall, Shape::Cylinder, {0.75f, kBenchTop + 0.02f, 0.05f}, {0.22f, 0.04f, 0.22f},
               kDarkWood);

    // The dock, the counsel tables and the witness box.
    kit::Solid("Dock", hall, Shape::Box, {0, 0.45f, kCriminalSpot.z - 0.45f}, {1.1f, 0.9f, 0.08f}, kWood);
    kit::Solid("DockRail", hall, Shape::Box, {0, 0.92f, kCriminalSpot.z - 0.45f}, {1.2f, 0.06f, 0.14f},
               kDarkWood);
    // One loop serves both counsel because their spots differ only in the sign of x. Each table
    // stands 0.6 nearer the judge than its speaker, at z 5.8 - 0.6 = 5.2. The papers are shifted
    // by +0.2 on both tables and are not mirrored.
    for (Vec3 spot : {kAttackerSpot, kDefenderSpot}) {
        kit::Solid("CounselTable", hall, Shape::Box, {spot.x, 0.4f, spot.z - 0.6f}, {1.2f, 0.8f, 0.55f},
                   kWood);
        kit::Solid("CounselTableTop", hall, Shape::Box, {spot.x, 0.82f, spot.z - 0.6f}, {1.3f, 0.05f, 0.65f},
                   kDarkWood);
        kit::Solid("Papers", hall, Shape::Box, {spot.x + 0.2f, 0.86f, spot.z - 0.65f}, {0.3f, 0.02f, 0.22f},
                   {0.96f, 0.95f, 0.9f, 1});
    }
    kit::Solid("WitnessBox", hall, Shape::Box, {kWitnessSpot.x, 0.5f, kWitnessSpot.z - 0.35f},
               {0.95f, 1.0f, 0.08f}, kWood);
    // Only the side towards the middle of the room is closed, at x 1.3 - 0.45 = 0.85. The outer
    // side stays open.
    kit::Solid("WitnessBoxSide", hall, Shape::Box, {kWitnessSpot.x - 0.45f, 0.5f, kWitnessSpot.z},
               {0.08f, 1.0f, 0.75f}, kWood);
    kit::Solid("WitnessRail", hall, Shape::Box, {kWitnessSpot.x, 1.02f, kWitnessSpot.z - 0.35f},
               {1.05f, 0.05f, 0.14f}, kDarkWood);
    // The gallery's benches.
    for (float z : {7.4f, 8.5f}) {
        // The seats at z 7.4 and 8.5 are matched by the rows in BuildCrowd, which place spectators
        // at 7.5 and 8.6, between the seat's centre and the back 0.25 behind it. Move both
        // together.
        kit::Solid("GalleryBench", hall, Shape::Box, {0, 0.45f, z}, {6.4f, 0.12f, 0.5f}, kWood);
        kit::Solid("GalleryBack", hall, Shape::Box, {0, 0.8f, z + 0.25f}, {6.4f, 0.7f, 0.06f}, kDarkWood);
    }
    kit::Solid("GalleryRail", hall, Shape::Box, {0, 0.5f, 6.7f}, {6.4f, 1.0f, 0.06f}, kPanelling);
}

// --- people's spots and cameras ---

engine::Transform* Spot(const char* name, GameObject* parent, Vec3 at, float yaw) {
    // A yaw of 180 turns a person back towards the judge, who looks down +Z. The two counsel
    // deviate from that by 20 degrees in opposite directions, 200 and 160, to mirror each other.
    return &kit::Node(name, parent, at, {0, yaw, 0})->transform();
}

// Fills the court's spawn points and camera markers. The people's spots come from the shared
// constants that also place the furniture, balloons and execution props, so moving a constant
// moves them all. BuildBalloons reads the cameras stored here, so this has to run before it.
void BuildSpotsAndCameras(GameObject& root, CourtLevel& court) {
    auto* people = kit::Node("Characters", &root);
    court.SpawnParent = &people->transform();
    auto* spots = kit::Node("SpawnPositions", &root);
    court.SpawnPositionCriminal = Spot("SpawnPositionCriminal", spots, kCriminalSpot, 180);
    court.SpawnPositionAttacker = Spot("SpawnPositionAttacker", spots, kAttackerSpot, 200);
    court.SpawnPositionDefender = Spot("SpawnPositionDefender", spots, kDefenderSpot, 160);
    court.SpawnPositionWitness = Spot("SpawnPositionWitness", spots, kWitnessSpot, 215);

    // The picked evidence hops from the bench's edge into the middle of the judge's view.
    court.EvidenceSpawnPosition =
        &kit::Node("EvidenceSpawnPosition", spots, {-0.3f, 1.5f, 1.2f})->transform();
    court.EvidenceRevalPosition = &kit::Node("EvidenceRevalPosition", spots, {0, 1.75f, 2.3f})->transform();

    auto* cameras = kit::Node("Cameras", &root);
    court.JudgeCam = kit::CameraMarker("JudgeCam", cameras, kJudgeEye, {0, 1.25f, 5}, 60);
    // Each speaker is seen from the front with the balloon above the head; nobody stands between.
    court.AttackerCam = kit::CameraMarker("AttackerCam", cameras, {0.95f, 1.95f, 2.0f},
                                          kAttackerSpot + Vec3{0, 1.75f, 0}, 60);
    // Mirrors the attacker's camera across x = 0, both its position and the point it looks at. A
    // change to one of the two normally needs its counterpart with the sign of x flipped.
    court.DefenderCam = kit::CameraMarker("DefenderCam", cameras, {-0.95f, 1.95f, 2.0f},
                                          kDefenderSpot + Vec3{0, 1.75f, 0}, 60);
    court.witnessCam =
        kit::CameraMarker("WitnessCam", cameras, {0.75f, 1.85f, 0.2f}, kWitnessSpot + Vec3{0, 1.65f, 0}, 60);
    root.AddComponent<kit::PlaceCameraOnEnable>().marker = court.JudgeCam;
}

// --- balloons ---

// A balloon over a speaker's head, its tail ending `look.tip` above their spot, turned to face the
// camera that watches it.
engine::SpriteRenderer* Balloon(const char* name, GameObject* parent, Vec3 spot, const CourtBalloonLook& look,
                                const engine::Camera* viewer) {
    // The sprite is placed by its centre, so half its height is added to put the lower edge, where
    // the tail ends, at look.tip. With a tip of 2 and a height of 1, the centre is 2.5 above the
    // spot and the lower edge is at 2.
    const Vec3 at = spot + Vec3{0, look.tip + look.height / 2, -0.1f};
    const engine::Vec2 size{look.width, look.height};
    // Both this position and `at` are local to their own parent nodes. Subtracting them is valid
    // only while the Cameras and Balloons nodes share the same origin and orientation under the
    // root.
    const Vec3 from = viewer->transform().localPosition;
    // The vector runs from the camera to the balloon, so the sprite is turned along the line of
    // sight of the one camera that watches it, and not towards whichever camera is active.
    auto* balloon = kit::Sprite(name, parent, at, size, "balloon", kBalloon, kit::Facing(at - from));
    balloon->sortingOrder = kBalloonOrder;
    balloon->gameObject().AddComponent<kit::KeepInView>().size = size;
    return balloon;
}

void BuildBalloons(GameObject& root, CourtLevel& court, const CourtTuning& tuning) {
    auto* balloons = kit::Node("Balloons", &root);
    court.Baloon_Attacker =
        Balloon("Baloon_Attacker", balloons, kAttackerSpot, tuning.counselBalloon, court.AttackerCam.get());
    court.Baloon_Defender =
        Balloon("Baloon_Defender", balloons, kDefenderSpot, tuning.counselBalloon, court.DefenderCam.get());
    court.Baloon_Witness =
        Balloon("Baloon_Witness", balloons, kWitnessSpot, tuning.witnessBalloon, court.witnessCam.get());
    // The accused has no camera of their own, so this balloon is turned to the judge's view. The
    // court keeps it as a game object where the other three are sprite renderers, and BuildScreens
    // fetches the renderer back from it.
    auto* criminal =
        Balloon("Baloon_Criminal", balloons, kCriminalSpot, tuning.accusedBalloon, court.JudgeCam.get());
    court.Baloon_Criminal = &criminal->gameObject();
}

// --- crowd ---

void BuildCrowd(GameObject& root, int count) {
    static const engine::FigureLook::Hair kHair[] = {
        engine::FigureLook::Hair::Short, engine::FigureLook::Hair::Long, engine::FigureLook::Hair::Bun,
        engine::FigureLook::Hair::Bald};
    static const Color kShirts[] = {{0.55f, 0.25f, 0.25f, 1}, {0.25f, 0.4f, 0.6f, 1},
                                    {0.35f, 0.5f, 0.3f, 1},   {0.6f, 0.55f, 0.3f, 1},
                                    {0.45f, 0.3f, 0.55f, 1},  {0.3f, 0.3f, 0.32f, 1}};
    auto* crowd = kit::Node("Crowd", &root);
    // One clip is created and shared by the whole crowd; what differs between spectators is the
    // point at which they start it.
    auto sitting = engine::AnimationClip::Create("Sitting Idle", 3, true);
    // With a count of zero the loop body never runs, so the divisions by count are never reached.
    for (int i = 0; i < count; ++i) {
        const int row = i % 2;
        // Splits the width from -2.5 to 2.5 into count equal slots and seats each person in the
        // middle of one. With ten people the first sits at -2.25 and the last at 2.25, inside the
        // 6.4 wide benches. Rows alternate with i, so people in the same row are two slots apart,
        // here 1.0, and the back row shows through the gaps of the front one.
        const float x = -2.5f + 5.0f * (float(i) + 0.5f) / float(count);
        auto* person = kit::Node("Spectator" + std::to_string(i), crowd, {x, 0.02f, 7.5f + 1.1f * float(row)},
                                 {0, 180, 0});
        auto& figure = person->AddComponent<engine::Figure>();
        // Looks come from the index and not from chance, so each build gives the same crowd. Hair
        // repeats every 4, shirts every 6 and heights every 3, so a full look first recurs after
        // 12 people. The divisors 4 and 6 must match the sizes of the arrays above, or the index
        // runs past their end.
        figure.look.hair = kHair[i % 4];
        figure.look.shirt = kShirts[i % 6];
        figure.look.jacket = {0, 0, 0, 0};
        figure.look.height = 1.62f + 0.05f * float(i % 3);
        auto& mixer = person->AddComponent<engine::Animator>();
        mixer.AddClip(sitting);
        // Starts each spectator at a different fraction of the clip, so the crowd does not move in
        // step. Four people begin at 0, 0.25, 0.5 and 0.75.
        mixer.Play("Sitting Idle", 0, float(i) / float(count));
    }
}

// --- sounds ---

engine::AudioSource* Source(const char* name, GameObject* parent, std::string_view clip, bool loop = false) {
    return kit::SoundEffect(kit::Node(name, parent), clip, loop);
}

void BuildSounds(GameObject& root, CourtLevel& court) {
    auto* sounds = kit::Node("Sounds", &root);
    court.crowdSound = Source("CrowdSound", sounds, "sfx/crowd_murmur", true);
    // Moves the murmur to the music bus, so it follows that bus's level and not the one the other
    // court sounds use.
    court.crowdSound->bus = comforts::kMusicBus;
    court.prisonCellSound = Source("PrisonCellSound", sounds, "sfx/prison_door");
    court.sustainSound = Source("SustainSound", sounds, "sfx/sustain");
    court.overruleSound = Source("OverruleSound", sounds, "sfx/overrule");
    court.boomSound = Source("BoomSound", sounds, "sfx/boom");
    // Loops like the murmur, so it plays on until it is stopped; the door, ruling and boom sounds
    // are made without looping.
    court.execution_electricSound = Source("ExecutionElectricSound", sounds, "sfx/electric_buzz", true);
}

// --- executions ---

engine::ParticleEffect* Effect(const char* name, GameObject* parent, Vec3 at, Color color, int count,
                               float speed, float size, float duration, const char* sprite = "") {
    // Unlike Prop, this leaves its node active. The returned pointer is to a component owned by
    // the node, so it is valid only as long as the node lives.
    auto& fx = kit::Node(name, parent, at)->AddComponent<engine::ParticleEffect>();
    fx.color = color;
    fx.count = count;
    fx.speed = speed;
    fx.size = size;
    fx.duration = duration;
    fx.lifetime = 0.8f;
    fx.sprite = sprite;
    return &fx;
}

// A prop waiting out of sight (inactive) until its execution brings it on.
GameObject* Prop(const char* name, GameObject* parent, Vec3 at) {
    auto* prop = kit::Node(name, parent, at);
    prop->SetActive(false);
    return prop;
}

// Electricity and fire consist of an effect alone. The rope, pill, TNT and gun each come in three
// parts: an inactive prop at its starting place, an "AppearPos" transform marking where it is to
// be, and an effect near that point. The targets and effects are offsets from kCriminalSpot, so
// they follow the accused if the dock is moved.
void BuildExecutions(GameObject& root, CourtLevel& court) {
    auto* props = kit::Node("Executions", &root);
    const Vec3 body = kCriminalSpot + Vec3{0, 1.0f, -0.1f};
    court.Execution_ElectricFX =
        Effect("Execution_ElectricFX", props, body, {0.55f, 0.8f, 1, 1}, 90, 1.4f, 0.07f, 3, "star");
    court.fire_FX = Effect("Fire_FX", props, kCriminalSpot + Vec3{0, 0.4f, -0.1f}, {1, 0.5f, 0.12f, 1}, 120,
                           1.1f, 0.14f, 3);

    // Starts at a height of 4.2, above the ceiling at 4.0, while RopeAppearPos lies at 1.75. The
    // way between them is 2.45 straight down, since x and z are equal. The rope's cylinder is
    // centred at 0.6, half its length, so it reaches upwards from the prop's origin.
    auto* rope = Prop("RopePos", props, kCriminalSpot + Vec3{0, 4.2f, 0});
    kit::Solid("Rope", rope, Shape::Cylinder, {0, 0.6f, 0}, {0.04f, 1.2f, 0.04f}, {0.8f, 0.62f, 0.36f, 1});
    kit::Solid("Noose", rope, Shape::Cylinder, {0, -0.05f, 0}, {0.3f, 0.06f, 0.3f}, {0.8f, 0.62f, 0.36f, 1},
               {90, 0, 0});
    court.ropePos = rope;
    court.ropeAppearPos = &kit::Node("RopeAppearPos", props, kCriminalSpot + Vec3{0, 1.75f, 0})->transform();
    court.rope_FX = Effect("Rope_FX", props, kCriminalSpot + Vec3{0, 1.8f, -0.1f}, {0.85f, 0.75f, 0.6f, 1},
                           30, 0.8f, 0.08f, 0.6f);

    // The pill, gun and TNT share this height, 1.36 + 0.08 = 1.44, and lie half a unit apart on
    // the bench, at x -0.5, 0 and 0.5. The TNT and gun are given as offsets from the pill, so
    // changing this point shifts all three.
    const Vec3 onBench{-0.5f, kBenchTop + 0.08f, 0.25f};
    auto* pill = Prop("PillPos", props, onBench);
    kit::Solid("PillRed", pill, Shape::Sphere, {-0.04f, 0, 0}, {0.1f, 0.1f, 0.1f}, {0.85f, 0.2f, 0.2f, 1});
    kit::Solid("PillWhite", pill, Shape::Sphere, {0.04f, 0, 0}, {0.1f, 0.1f, 0.1f}, Color::White());
    court.pillPos = pill;
    court.pillAppearPos =
        &kit::Node("PillAppearPos", props, kCriminalSpot + Vec3{0, 1.45f, -0.3f})->transform();
    court.pill_FX = Effect("Pill_FX", props, kCriminalSpot + Vec3{0, 1.5f, -0.3f}, {0.4f, 0.95f, 0.45f, 1},
                           40, 0.9f, 0.08f, 1);

    auto* tnt = Prop("TntPos", props, onBench + Vec3{1.0f, 0, 0});
    for (float x : {-0.07f, 0.0f, 0.07f})
        kit::Solid("Stick", tnt, Shape::Cylinder, {x, 0.1f, 0}, {0.07f, 0.24f, 0.07f},
                   {0.8f, 0.15f, 0.12f, 1});
    kit::Solid("Fuse", tnt, Shape::Cylinder, {0, 0.26f, 0}, {0.015f, 0.1f, 0.015f}, {0.2f, 0.2f, 0.2f, 1});
    court.tntPos = tnt;
    court.tntAppearPos =
        &kit::Node("TntAppearPos", props, kCriminalSpot + Vec3{0.3f, 0.05f, -0.3f})->transform();
    court.tnt_FX = Effect("Tnt_FX", props, kCriminalSpot + Vec3{0.2f, 0.6f, -0.3f}, {1, 0.6f, 0.2f, 1}, 160,
                          3.5f, 0.2f, 0.6f);

    auto* gun = Prop("GunPos", props, onBench + Vec3{0.5f, 0, 0});
    const Color steel{0.55f, 0.57f, 0.62f, 1};
    // The barrel extends along +Z, away from the judge and towards the accused, so the gun already
    // points the right way without a rotation on its node.
    kit::Solid("Barrel", gun, Shape::Box, {0, 0, 0.08f}, {0.06f, 0.07f, 0.3f}, steel);
    kit::Solid("Grip", gun, Shape::Box, {0, -0.1f, -0.04f}, {0.05f, 0.16f, 0.07f}, {0.3f, 0.2f, 0.12f, 1},
               {-15, 0, 0});
    court.gunPos = gun;
    court.gunAppearPos =
        &kit::Node("GunAppearPos", props, kCriminalSpot + Vec3{0.45f, 1.35f, -0.9f})->transform();
    // Placed at the muzzle. GunAppearPos is at z 3.7, and the barrel, centred 0.08 ahead and 0.3
    // long, ends at 3.93, so the flash at 3.9 sits at its tip. Moving the appear position or
    // resizing the barrel means moving this as well.
    court.gunShot_FX = Effect("GunShot_FX", props, kCriminalSpot + Vec3{0.45f, 1.35f, -0.7f},
                              {1, 0.9f, 0.4f, 1}, 40, 2.5f, 0.09f, 0.2f, "star");
}

}  // namespace

// Only one order matters among these steps: the cameras must exist before the balloons, which
// dereference them to find their facing. The hall, crowd, sounds and executions depend on
// constants and tuning alone.
void BuildRoom(GameObject& root, CourtLevel& court, const CourtTuning& tuning) {
    BuildHall(root);
    BuildSpotsAndCameras(root, court);
    BuildBalloons(root, court, tuning);
    BuildCrowd(root, tuning.crowdCount);
    BuildSounds(root, court);
    BuildExecutions(root, court);
}

}  // namespace verdict::court_parts
