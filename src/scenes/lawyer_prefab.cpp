// Sections: tuning · room · lift · routes · security camera · balloon · assembly
#include "scenes/lawyer_prefab.h"

#include "courtroom/lawyer_level.h"
#include "platform/store/errors.h"
#include "scenes/phase_catalog.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/talk_balloon.h"
#include "scenes/tuning_file.h"
#include "scenes/ui_kit.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

// Builds the lawyer's phase as a template and registers it. Tuning is read and checked once, at
// registration, and captured in the prefab; each copy then runs Assemble, which builds the room,
// lift, routes, security camera and balloon as child objects of the root and last hands the level
// component pointers to the ones it drives. The geometry hangs together through the shared
// constants below, so walls, lift, doors and corridors move together when one changes. The helpers
// index route points and sizes without looking at their length, so the checks in ReadLawyerTuning
// have to come before any build.
constexpr const char* kFile = "tuning/lawyer.json";

constexpr Color kFloor{0.32f, 0.34f, 0.4f, 1};
constexpr Color kWall{0.78f, 0.8f, 0.74f, 1};
constexpr Color kWainscot{0.36f, 0.25f, 0.17f, 1};
constexpr Color kCeiling{0.9f, 0.9f, 0.88f, 1};
constexpr Color kSteel{0.62f, 0.65f, 0.7f, 1};
constexpr Color kDarkSteel{0.3f, 0.32f, 0.36f, 1};
constexpr Color kDoorFrame{0.45f, 0.3f, 0.18f, 1};
constexpr Color kCorridor{0.62f, 0.6f, 0.55f, 1};
constexpr Color kCorridorFloor{0.26f, 0.27f, 0.3f, 1};
constexpr Color kDeskWood{0.36f, 0.22f, 0.13f, 1};
constexpr Color kBrass{0.86f, 0.7f, 0.3f, 1};

constexpr float kHalfWidth = 1.9f;  // the side walls stand at x = -1.9 and 1.9
// The wall is 0.1 thick, so its room face is at z = 4.95 and its lift face at 5.05. The offsets of
// -0.07 and +0.05 used below start from this middle: the first sets flat parts against the room
// face, the second starts the lift car right behind the wall.
constexpr float kBackWall = 5;      // z of the back wall's middle
constexpr float kHeight = 3.2f;     // the ceiling
constexpr float kLiftHalf = 0.65f;  // half the lift's opening
constexpr float kLiftTop = 2.3f;
constexpr float kDoorZ0 = 3.5f, kDoorZ1 = 4.5f, kDoorTop = 2.3f;  // the side doors' openings
constexpr float kCorridorWidth = 0.8f, kCorridorEnd = 7.5f;

// --- tuning ---

Vec3 Point(const std::vector<float>& p) {
    // Reads three entries unchecked, so the vector must have passed CheckPoints or be known to
    // hold three numbers. It serves for positions and for Euler angles alike.
    return {p[0], p[1], p[2]};
}

// Throws for the first bad entry, naming its place: a second lift point with two numbers gives
// "tuning/lawyer.json: $.liftRoute[1]: expected three numbers [x, y, z]". The needed flag only
// decides whether an empty list is an error; the length of each point is checked either way.
void CheckPoints(const std::vector<std::vector<float>>& points, const char* key, bool needed) {
    const std::string where = std::string(kFile) + ": $." + key;
    if (needed && points.empty()) throw engine::ContentError(where + ": the route needs at least one point");
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].size() != 3)
            throw engine::ContentError(where + "[" + std::to_string(i) +
                                       "]: expected three numbers [x, y, z]");
}

// --- room ---

void BuildRoom(GameObject& root) {
    auto* room = kit::Node("Room", &root);
    // The box is centred half its thickness below zero, which puts the walking surface at y = 0,
    // the height the other parts are measured from.
    kit::TiledBox("Floor", room, {0, -0.05f, 1.5f}, {2 * kHalfWidth, 0.1f, 8}, kFloor, 4, 1, 8);
    kit::Solid("Ceiling", room, Shape::Box, {0, kHeight + 0.05f, 1.5f}, {2 * kHalfWidth, 0.1f, 8}, kCeiling);
    for (float x : {-1.f, 1.f})
        kit::Solid("Light", room, Shape::Box, {0.9f * x, kHeight - 0.01f, 3}, {0.5f, 0.03f, 1.2f},
                   {1, 0.98f, 0.88f, 1});

    // The back wall, cut round the lift.
    const float sideWidth = kHalfWidth - kLiftHalf;
    // Each piece fills the span from the lift's opening to the side wall: 1.9 - 0.65 = 1.25 wide,
    // centred at 0.65 + 0.625 = 1.275, so it runs from x = 0.65 to 1.9 and, mirrored, from -1.9 to
    // -0.65.
    for (float x : {-1.f, 1.f}) {
        kit::TiledBox("BackWall", room, {x * (kLiftHalf + sideWidth / 2), kHeight / 2, kBackWall},
                      {sideWidth, kHeight, 0.1f}, kWall, 2, 3, 1);
        kit::Solid("BackPanel", room, Shape::Box, {x * (kLiftHalf + sideWidth / 2), 0.45f, kBackWall - 0.07f},
                   {sideWidth, 0.9f, 0.04f}, kWainscot);
    }
    // Closes the gap above the opening, from 2.3 to 3.2: centre 2.75, height 0.9.
    kit::Solid("BackLintel", room, Shape::Box, {0, (kLiftTop + kHeight) / 2, kBackWall},
               {2 * kLiftHalf, kHeight - kLiftTop, 0.1f}, kWall);

    // The side walls, each cut round its door, with a dark corridor behind.
    for (float x : {-1.f, 1.f}) {
        // The near end matches the floor's near edge, 1.5 - 8 / 2 = -2.5; change one and the other
        // has to follow.
        const float near0 = -2.5f, far1 = kBackWall;
        // The long piece in front of the door, z = -2.5 to 3.5, so its centre is 0.5 and its
        // length 6. The short piece after it covers 4.5 to 5, and the lintel fills the space above
        // the door.
        kit::TiledBox("SideWall", room, {x * kHalfWidth, kHeight / 2, (near0 + kDoorZ0) / 2},
                      {0.1f, kHeight, kDoorZ0 - near0}, kWall, 1, 3, 4);
        kit::Solid("SideWall", room, Shape::Box, {x * kHalfWidth, kHeight / 2, (kDoorZ1 + far1) / 2},
                   {0.1f, kHeight, far1 - kDoorZ1}, kWall);
        kit::Solid("SideLintel", room, Shape::Box,
                   {x * kHalfWidth, (kDoorTop + kHeight) / 2, (kDoorZ0 + kDoorZ1) / 2},
                   {0.1f, kHeight - kDoorTop, kDoorZ1 - kDoorZ0}, kWall);
        // The panelling stops at the door's near edge so that it doesn't cross the opening. At
        // 1.83 from the middle and 0.04 thick, it touches the wall's room face at 1.85.
        kit::Solid("SidePanel", room, Shape::Box, {x * (kHalfWidth - 0.07f), 0.45f, (near0 + kDoorZ0) / 2},
                   {0.04f, 0.9f, kDoorZ0 - near0}, kWainscot);
        // The posts are centred on the opening's edges, so each covers half its 0.1 thickness of
        // wall and half of the doorway. The top piece is 0.1 longer than the opening to reach the
        // posts' outer sides, z = 3.45 to 4.55.
        for (float z : {kDoorZ0, kDoorZ1})
            kit::Solid("DoorFrame", room, Shape::Box, {x * (kHalfWidth - 0.06f), kDoorTop / 2, z},
                       {0.08f, kDoorTop, 0.1f}, kDoorFrame);
        kit::Solid("DoorFrameTop", room, Shape::Box,
                   {x * (kHalfWidth - 0.06f), kDoorTop, (kDoorZ0 + kDoorZ1) / 2},
                   {0.08f, 0.1f, kDoorZ1 - kDoorZ0 + 0.1f}, kDoorFrame);
        // The corridor runs along the room behind the side wall, from the door to past the back wall.
        const float corridorZ0 = kDoorZ0 - 1, corridorZ1 = kCorridorEnd;
        // With the door at 3.5 the corridor runs from z = 2.5 to 7.5: middle 5, length 5. Its
        // floor, outer wall and ceiling share these two values.
        const float corridorMid = (corridorZ0 + corridorZ1) / 2, corridorLength = corridorZ1 - corridorZ0;
        // Carries the side wall's line on beyond the back wall, z = 5 to 7.5, so the corridor
        // stays closed on its inner side next to the lift.
        kit::Solid("SideWallBehind", room, Shape::Box,
                   {x * kHalfWidth, kHeight / 2, (kBackWall + corridorZ1) / 2},
                   {0.1f, kHeight, corridorZ1 - kBackWall}, kWall);
        kit::Solid("CorridorFloor", room, Shape::Box,
                   {x * (kHalfWidth + kCorridorWidth / 2), -0.05f, corridorMid},
                   {kCorridorWidth, 0.1f, corridorLength}, kCorridorFloor);
        kit::Solid("CorridorWall", room, Shape::Box,
                   {x * (kHalfWidth + kCorridorWidth), kHeight / 2, corridorMid},
                   {0.1f, kHeight, corridorLength}, kCorridor);
        kit::Solid("CorridorCeiling", room, Shape::Box,
                   {x * (kHalfWidth + kCorridorWidth / 2), kHeight + 0.05f, corridorMid},
                   {kCorridorWidth, 0.1f, corridorLength}, kCeiling);
        // The two end pieces close the corridor at its far and near ends, so that a look through
        // the doorway meets a wall.
        kit::Solid("CorridorEnd", room, Shape::Box,
                   {x * (kHalfWidth + kCorridorWidth / 2), kHeight / 2, corridorZ1},
                   {kCorridorWidth, kHeight, 0.1f}, kCorridor);
        kit::Solid("CorridorEnd", room, Shape::Box,
                   {x * (kHalfWidth + kCorridorWidth / 2), kHeight / 2, corridorZ0},
                   {kCorridorWidth, kHeight, 0.1f}, kCorridor);
    }

    // A portrait on the left of the lift, a plant in the right corner.
    kit::Solid("Portrait", room, Shape::Box, {-1.28f, 1.75f, kBackWall - 0.07f}, {0.8f, 0.95f, 0.04f},
               kBrass);
    // Lies on the front of the brass plate and is smaller, which leaves a brass border of (0.8 -
    // 0.66) / 2 = 0.07 at the left and right.
    kit::Solid("PortraitCanvas", room, Shape::Box, {-1.28f, 1.75f, kBackWall - 0.1f}, {0.66f, 0.8f, 0.02f},
               {0.42f, 0.28f, 0.32f, 1});
    auto* plant = kit::Node("Plant", room, {1.45f, 0, 4.65f});
    kit::Solid("Pot", plant, Shape::Cylinder, {0, 0.22f, 0}, {0.4f, 0.44f, 0.4f}, {0.75f, 0.4f, 0.25f, 1});
    kit::Solid("Leaves", plant, Shape::Sphere, {0, 0.85f, 0}, {0.7f, 0.85f, 0.7f}, {0.2f, 0.55f, 0.25f, 1});

    // The judge's desk in front of the view.
    auto* desk = kit::Node("Desk", &root);
    kit::Solid("Top", desk, Shape::Box, {0, 0.74f, -0.1f}, {2.4f, 0.06f, 0.8f}, kDeskWood);
    kit::Solid("Front", desk, Shape::Box, {0, 0.37f, 0.28f}, {2.36f, 0.72f, 0.05f}, kDeskWood);
    kit::Solid("Nameplate", desk, Shape::Box, {0.55f, 0.8f, 0.12f}, {0.4f, 0.07f, 0.04f}, kBrass,
               {-15, 0, 0});
    // The gavel's node sits at y = 0.77, the upper face of the desk top (0.74 + 0.06 / 2), so its
    // parts are placed by their height above the wood.
    auto* gavel = kit::Node("Gavel", desk, {-0.42f, 0.77f, -0.1f}, {0, 30, 0});
    kit::Solid("Block", gavel, Shape::Cylinder, {0, 0.015f, 0}, {0.16f, 0.03f, 0.16f}, kWainscot);
    // Turned 90 degrees about z so that the cylinder lies on its side, its 0.16 height becoming
    // the head's length.
    kit::Solid("Head", gavel, Shape::Cylinder, {0, 0.07f, 0}, {0.06f, 0.16f, 0.06f}, kDeskWood, {0, 0, 90});
}

// --- lift ---

struct LiftParts {
    // The two doors and the empty nodes marking where each stands when open. All four are children
    // of the lift node, so door and target positions are in the same space.
    GameObject *leftDoor, *rightDoor, *leftOpen, *rightOpen;
};

LiftParts BuildLift(GameObject& root) {
    auto* lift = kit::Node("Lift", &root);
    // The car starts at the wall's rear face, 5.05, and ends at 6.45, short of the corridors' end
    // at 7.5.
    const float depth = 1.4f, back = kBackWall + 0.05f + depth;
    kit::Solid("CarFloor", lift, Shape::Box, {0, -0.04f, kBackWall + 0.05f + depth / 2},
               {2 * kLiftHalf + 0.2f, 0.08f, depth}, kDarkSteel);
    kit::Solid("CarBack", lift, Shape::Box, {0, kLiftTop / 2, back},
               {2 * kLiftHalf + 0.2f, kLiftTop + 0.2f, 0.05f}, {0.75f, 0.72f, 0.62f, 1});
    for (float x : {-1.f, 1.f})
        kit::Solid("CarSide", lift, Shape::Box,
                   {x * (kLiftHalf + 0.1f), kLiftTop / 2, kBackWall + 0.05f + depth / 2},
                   {0.05f, kLiftTop + 0.2f, depth}, {0.7f, 0.67f, 0.58f, 1});
    kit::Solid("CarLight", lift, Shape::Box, {0, kLiftTop - 0.02f, kBackWall + 0.05f + depth / 2},
               {2 * kLiftHalf, 0.04f, depth}, {1, 0.97f, 0.85f, 1});
    // The steel frame round the opening, the floor display and the call button.
    for (float x : {-1.f, 1.f})
        kit::Solid("Frame", lift, Shape::Box, {x * (kLiftHalf + 0.05f), kLiftTop / 2, kBackWall - 0.07f},
                   {0.1f, kLiftTop, 0.05f}, kSteel);
    kit::Solid("FrameTop", lift, Shape::Box, {0, kLiftTop + 0.05f, kBackWall - 0.07f},
               {2 * kLiftHalf + 0.2f, 0.1f, 0.05f}, kSteel);
    kit::Solid("Display", lift, Shape::Box, {0, kLiftTop + 0.3f, kBackWall - 0.07f}, {0.5f, 0.22f, 0.03f},
               kDarkSteel);
    // At 4.91 the arrow is 0.005 in front of the display's face at 4.915; set further back, the
    // display would hide it.
    kit::Sprite("Arrow", lift, {0, kLiftTop + 0.3f, kBackWall - 0.09f}, {0.16f, 0.16f}, "arrow",
                {1, 0.45f, 0.2f, 1}, engine::Quat::Euler({0, 0, 90}));
    kit::Solid("CallPanel", lift, Shape::Box, {kLiftHalf + 0.32f, 1.1f, kBackWall - 0.07f},
               {0.14f, 0.28f, 0.03f}, kSteel);
    kit::Solid("CallButton", lift, Shape::Sphere, {kLiftHalf + 0.32f, 1.1f, kBackWall - 0.09f},
               {0.06f, 0.06f, 0.03f}, {1, 0.85f, 0.4f, 1});

    LiftParts parts{};
    // The doors slide into the wall beside the opening.
    const float doorY = kLiftTop / 2, doorZ = kBackWall;
    // Each door is half the opening wide. The left one is centred at -0.325 and covers -0.65 to 0,
    // so the closed pair meets at x = 0. At 0.04 thick, a door fits inside the 0.1 wall as it
    // slides.
    parts.leftDoor = kit::Solid("LeftDoor", lift, Shape::Box, {-kLiftHalf / 2, doorY, doorZ},
                                {kLiftHalf, kLiftTop, 0.04f}, kSteel);
    parts.rightDoor = kit::Solid("RightDoor", lift, Shape::Box, {kLiftHalf / 2, doorY, doorZ},
                                 {kLiftHalf, kLiftTop, 0.04f}, kSteel);
    // A child of the left door, so it travels with it. It is placed from the door's middle, near
    // the inner edge and just proud of the front face.
    kit::Solid("Seam", parts.leftDoor, Shape::Box, {kLiftHalf / 2 - 0.01f, 0, -0.021f},
               {0.01f, kLiftTop, 0.002f}, kDarkSteel);
    // One and a half door widths out, the left door stands at -0.975 and covers -1.3 to -0.65: the
    // opening is clear and the door is within the wall, which reaches to -1.9.
    parts.leftOpen = kit::Node("LeftDoorOpened", lift, {-kLiftHalf * 1.5f, doorY, doorZ});
    parts.rightOpen = kit::Node("RightDoorOpened", lift, {kLiftHalf * 1.5f, doorY, doorZ});
    return parts;
}

// --- routes ---

GameObject* Route(const char* name, GameObject* parent, const std::vector<std::vector<float>>& points) {
    // The points become children P0, P1 and so on in walking order, so the order in the tuning is
    // the order of the path. An empty list gives a node without children.
    auto* route = kit::Node(name, parent);
    int i = 0;
    for (const auto& p : points) kit::Node("P" + std::to_string(i++), route, Point(p));
    return route;
}

// --- security camera ---

GameObject* BuildSecurityCamera(GameObject& root, const LawyerTuning& tuning,
                                std::vector<GameObject*>& looks) {
    // Works out to (1.65, 3.0, 4.7), just below the ceiling in the right back corner. The bracket
    // reaches from here into the side wall and hangs on the root, so it stays still while the
    // camera turns.
    const Vec3 mount{kHalfWidth - 0.25f, kHeight - 0.2f, kBackWall - 0.3f};
    kit::Solid("SecurityCameraMount", &root, Shape::Box, {mount.x + 0.13f, mount.y + 0.06f, mount.z},
               {0.24f, 0.05f, 0.05f}, kDarkSteel);
    auto* camera = kit::Node("SecurityCamera", &root, mount);
    kit::Solid("Body", camera, Shape::Box, {0, 0, 0.1f}, {0.14f, 0.13f, 0.34f}, {0.93f, 0.93f, 0.9f, 1});
    kit::Solid("Hood", camera, Shape::Box, {0, 0.075f, 0.12f}, {0.17f, 0.02f, 0.4f},
               {0.85f, 0.85f, 0.82f, 1});
    // The cylinder is tipped 90 degrees about x to point along z, at the body's +z end; the look
    // angles therefore aim the camera's +z side.
    kit::Solid("Lens", camera, Shape::Cylinder, {0, 0, 0.28f}, {0.09f, 0.04f, 0.09f}, {0.08f, 0.08f, 0.1f, 1},
               {90, 0, 0});
    kit::Solid("Led", camera, Shape::Sphere, {0.05f, -0.04f, 0.27f}, {0.025f, 0.025f, 0.025f},
               {1, 0.15f, 0.1f, 1});
    // Stands at the camera's own position, unturned, so a look's local rotation can be copied to
    // the camera as it is.
    auto* lookParent = kit::Node("SecurityCameraLooks", &root, mount);
    int i = 0;
    for (const auto& e : tuning.securityCameraLooks)
        looks.push_back(kit::Node("Look" + std::to_string(i++), lookParent, {}, Point(e)));
    // The camera starts in its first look. Without looks it keeps the rotation it was made with.
    if (!looks.empty()) camera->transform().localRotation = looks.front()->transform().localRotation;
    return camera;
}

// --- assembly ---

void Assemble(GameObject& root, const LawyerTuning& tuning) {
    auto& level = root.AddComponent<LawyerLevel>();
    BuildRoom(root);
    LiftParts lift = BuildLift(root);

    auto* routes = kit::Node("Routes", &root);
    auto* liftRoute = Route("Lift", routes, tuning.liftRoute);
    auto* leftRoute = Route("Left", routes, tuning.leftRoute);
    auto* rightRoute = Route("Right", routes, tuning.rightRoute);
    auto* exitRoute = Route("Exit", routes, tuning.exitRoute);
    // The lift route's last point is where the balloon hangs; the ends of the left and right
    // routes have no part in it. The fallback serves the defaults, whose routes are empty.
    const Vec3 standing = tuning.liftRoute.empty() ? Vec3{0, 0, 1.5f} : Point(tuning.liftRoute.back());

    std::vector<GameObject*> looks;
    auto* camera = BuildSecurityCamera(root, tuning, looks);
    const TalkBalloon balloon =
        MakeTalkBalloon(root, {.textName = "LawyerText",
                               .kind = "line.lawyer",
                               .position = standing + Vec3{0, tuning.balloonHeight, 0},
                               .size = {tuning.balloonSize[0], tuning.balloonSize[1]},
                               .textWidth = 1.7f,
                               .fontSize = 50});
    // The first lift point is the start. For a route (0, 0, 6), (0, 0, 2) he spawns at z = 6 and
    // the balloon, at the default height, is centred at (0, 2.22, 2). A route of one point makes
    // both places the same.
    const Vec3 spawn = tuning.liftRoute.empty() ? standing : Point(tuning.liftRoute.front());
    auto* spawnLocation = kit::Node("LawyerSpawn", &root, spawn, {0, 180, 0});

    kit::FirstView("LawyerCamera", root, {0, 1.55f, -1.6f}, {0, 1.3f, 2.5f}, 62);

    level.SecurityCamera = &camera->transform();
    // Keeps the order of the tuning file, with the look the camera already holds at the front.
    for (auto* look : looks) level.SecurityCameraLookPositions.push_back(&look->transform());
    level.LeftElevatorDoor = &lift.leftDoor->transform();
    level.RightElevatorDoor = &lift.rightDoor->transform();
    level.LeftElevatorOpenedPos = &lift.leftOpen->transform();
    level.RightElevatorOpenedPos = &lift.rightOpen->transform();
    level.ElevatorWalkPath = liftRoute;
    level.LeftWalkPath = leftRoute;
    level.RightWalkPath = rightRoute;
    level.ExitPathObject = exitRoute;
    level.LawyerWalkDuration = tuning.walkDuration;
    level.ComeFromElevator = tuning.comeFromElevator;
    level.lawyerSpawnLocation = spawnLocation;
    level.DialogueBaloon = balloon.balloon;
    level.LawyerText = balloon.text;
}

}  // namespace

// The key strings are repeated in the checks and error messages of ReadLawyerTuning, so rename
// them in both places.
void LawyerTuning::ReadFields(engine::JsonFields& f) {
    f.Field("walkDuration", walkDuration);
    f.Field("comeFromElevator", comeFromElevator);
    f.Field("liftRoute", liftRoute);
    f.Field("leftRoute", leftRoute);
    f.Field("rightRoute", rightRoute);
    f.Field("exitRoute", exitRoute);
    f.Field("securityCameraLooks", securityCameraLooks);
    f.Field("balloonHeight", balloonHeight);
    f.Field("balloonSize", balloonSize);
}

LawyerTuning ReadLawyerTuning() {
    bool fromFile = false;
    LawyerTuning tuning = ReadTuningFile<LawyerTuning>(kFile, &fromFile);
    // Empty routes are an error only when the file was read. With the file missing, the defaults
    // pass with no points and Assemble falls back to a fixed standing place.
    CheckPoints(tuning.liftRoute, "liftRoute", fromFile);
    CheckPoints(tuning.leftRoute, "leftRoute", fromFile);
    CheckPoints(tuning.rightRoute, "rightRoute", fromFile);
    CheckPoints(tuning.exitRoute, "exitRoute", fromFile);
    // Looks may be left out even in a file that exists; the camera then simply has none to turn
    // to.
    CheckPoints(tuning.securityCameraLooks, "securityCameraLooks", false);
    if (tuning.walkDuration <= 0)
        throw engine::ContentError(std::string(kFile) + ": $.walkDuration: a walk must take some time");
    // The size test comes first, which keeps the two index reads from running on a shorter list.
    if (tuning.balloonSize.size() != 2 || tuning.balloonSize[0] <= 0 || tuning.balloonSize[1] <= 0)
        throw engine::ContentError(std::string(kFile) +
                                   ": $.balloonSize: expected two sizes above 0 [width, height]");
    return tuning;
}

engine::PrefabRef MakeLawyerPhasePrefab(const LawyerTuning& tuning) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "LawyerPhase";
    // Captures the tuning by value because the build runs later, when the caller's object may be
    // gone. The values must already meet ReadLawyerTuning's rules; nothing is checked again here.
    prefab->build = [tuning](GameObject& root) { Assemble(root, tuning); };
    return prefab;
}

void RegisterLawyerPhase() {
    // Reading before registering means a malformed file throws here and leaves the catalog
    // untouched. The one template is then returned whatever string is asked for, so later edits to
    // the file have no effect until this runs again.
    engine::PrefabRef lawyer = MakeLawyerPhasePrefab(ReadLawyerTuning());
    PhaseCatalog::Register(PhaseKind::Lawyer,
                           {[lawyer](const std::string&) { return lawyer; },
                            [](ScenarioManager& manager) { return MakeLawyerSetup(manager); }});
}

}  // namespace verdict
