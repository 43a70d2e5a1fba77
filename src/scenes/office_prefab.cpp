// Sections: room · desk · secretary · case file · cameras
#include "scenes/office_prefab.h"

#include "platform/render/figure.h"
#include "scenes/character_looks.h"
#include "scenes/pretrial_scene_kit.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
namespace kit = pretrial_kit;

namespace {

constexpr Color kFloor{0.55f, 0.4f, 0.27f, 1};
constexpr Color kWall{0.86f, 0.82f, 0.72f, 1};
constexpr Color kWainscot{0.42f, 0.28f, 0.18f, 1};
constexpr Color kDeskWood{0.36f, 0.22f, 0.13f, 1};
constexpr Color kDeskTopColor{0.2f, 0.32f, 0.22f, 1};  // green leather
constexpr Color kDoor{0.33f, 0.2f, 0.11f, 1};
constexpr Color kBrass{0.86f, 0.7f, 0.3f, 1};
constexpr Color kManila{0.93f, 0.8f, 0.52f, 1};

constexpr float kDeskTop = office_layout::kDeskTop;

// --- room ---

void BuildRoom(GameObject& root) {
    auto* room = kit::Node("Room", &root);
    kit::BuildRoomShell(room, {.width = 8,
                               .height = 3.2f,
                               .depth = 9,
                               .centerZ = 2.5f,
                               .backZ = 5,
                               .sideBlocks = 6,
                               .floor = kFloor,
                               .wall = kWall});
    // These pieces are placed by hand against the shell: the back wall is at z 5 and the right
    // wall at x 4, half the width of 8. Changing width or backZ means moving them as well.
    kit::Solid("BackPanel", room, Shape::Box, {0, 0.45f, 4.93f}, {8, 0.9f, 0.05f}, kWainscot);
    kit::Solid("Door", room, Shape::Box, {3.93f, 1.05f, 3.8f}, {0.06f, 2.1f, 1}, kDoor);
    kit::Solid("DoorKnob", room, Shape::Sphere, {3.88f, 1.0f, 3.45f}, {0.07f, 0.07f, 0.07f}, kBrass);
    kit::Solid("Window", room, Shape::Box, {-1.6f, 1.8f, 4.94f}, {1.6f, 1.1f, 0.03f},
               {0.62f, 0.8f, 0.95f, 1});
    // Smaller z is nearer the room. The bar's front is at 4.91 and the pane's at 4.925, so the bar
    // shows in front of the glass.
    kit::Solid("WindowBar", room, Shape::Box, {-1.6f, 1.8f, 4.92f}, {0.05f, 1.1f, 0.02f}, kWainscot);
    kit::Solid("WindowSill", room, Shape::Box, {-1.6f, 1.22f, 4.88f}, {1.75f, 0.05f, 0.12f}, kWainscot);
    kit::Solid("Portrait", room, Shape::Box, {1.3f, 2.0f, 4.94f}, {0.8f, 1.0f, 0.03f},
               {0.55f, 0.42f, 0.2f, 1});
    // Set 0.015 in front of the frame's face and 0.14 smaller both ways, which leaves a rim of
    // 0.07 all round.
    kit::Solid("PortraitCanvas", room, Shape::Box, {1.3f, 2.0f, 4.92f}, {0.66f, 0.86f, 0.02f},
               {0.3f, 0.36f, 0.42f, 1});
    auto* shelf = kit::Node("Bookshelf", room, {-3.6f, 0, 2.8f});
    kit::Solid("Frame", shelf, Shape::Box, {0, 1.1f, 0}, {0.5f, 2.2f, 1.6f}, kWainscot);
    const Color books[] = {
        {0.7f, 0.2f, 0.2f, 1}, {0.2f, 0.35f, 0.6f, 1}, {0.25f, 0.5f, 0.3f, 1}, {0.8f, 0.65f, 0.3f, 1}};
    // Four rows at heights 0.35, 0.85, 1.35 and 1.85. The bookshelf frame is a solid box whose
    // front is at x 0.25, so the books, reaching to 0.28, are visible only by the 0.03 they stick
    // out. Adding the row to the colour index shifts the colours by one per row, so a book never
    // has the colour of the one right above it.
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 6; ++i)
            kit::Solid("Book", shelf, Shape::Box,
                       {0.22f, 0.35f + 0.5f * float(row), -0.6f + 0.22f * float(i)}, {0.12f, 0.34f, 0.16f},
                       books[(row + i) % 4]);
    auto* plant = kit::Node("Plant", room, {3.3f, 0, 1.2f});
    kit::Solid("Pot", plant, Shape::Cylinder, {0, 0.25f, 0}, {0.45f, 0.5f, 0.45f}, {0.75f, 0.4f, 0.25f, 1});
    kit::Solid("Leaves", plant, Shape::Sphere, {0, 0.95f, 0}, {0.8f, 0.9f, 0.8f}, {0.2f, 0.55f, 0.25f, 1});
    kit::Solid("Flagpole", room, Shape::Cylinder, {-2.8f, 1.1f, 4.4f}, {0.05f, 2.2f, 0.05f}, kBrass);
    kit::Solid("Flag", room, Shape::Box, {-2.55f, 1.85f, 4.4f}, {0.5f, 0.34f, 0.02f}, {0.2f, 0.3f, 0.65f, 1});
}

// --- desk ---

void BuildDesk(GameObject& root) {
    auto* desk = kit::Node("Desk", &root);
    // One slab reaching well past the things on it: the renderer sorts whole faces by their middle,
    // so what lies on the desk must be nearer the judge than the slab's middle.
    kit::Solid("Top", desk, Shape::Box, {0, kDeskTop - 0.03f, 0.35f}, {2.0f, 0.06f, 1.4f}, kDeskTopColor);
    // The three panels rise from the floor to 0.74, while the slab's underside is at 0.71, so they
    // run into it and leave no gap. Their heights are plain numbers: a change of kDeskTop does not
    // move them.
    kit::Solid("Front", desk, Shape::Box, {0, 0.37f, 1.03f}, {1.96f, 0.74f, 0.05f}, kDeskWood);
    kit::Solid("LeftSide", desk, Shape::Box, {-0.96f, 0.37f, 0.35f}, {0.06f, 0.74f, 1.35f}, kDeskWood);
    kit::Solid("RightSide", desk, Shape::Box, {0.96f, 0.37f, 0.35f}, {0.06f, 0.74f, 1.35f}, kDeskWood);
    // The fixed things on the desk keep their z below the slab's middle at 0.35, as the sorting
    // asks: nameplate 0.2, gavel 0.15, pen holder 0.05, lamp -0.15.
    kit::Solid("Nameplate", desk, Shape::Box, {0.62f, kDeskTop + 0.03f, 0.2f}, {0.36f, 0.06f, 0.04f}, kBrass,
               {-15, 0, 0});
    auto* gavel = kit::Node("Gavel", desk, {-0.62f, kDeskTop, 0.15f}, {0, 30, 0});
    kit::Solid("Block", gavel, Shape::Cylinder, {0, 0.015f, 0}, {0.16f, 0.03f, 0.16f}, kWainscot);
    // A cylinder's length runs along y. A turn of 90 degrees about z lays the head across the
    // block, and one about x lays the handle along z. The handle ends at z -0.01, inside the
    // head's radius of 0.03, so the two join.
    kit::Solid("Head", gavel, Shape::Cylinder, {0, 0.07f, 0}, {0.06f, 0.16f, 0.06f}, kDeskWood, {0, 0, 90});
    kit::Solid("Handle", gavel, Shape::Cylinder, {0, 0.07f, -0.12f}, {0.025f, 0.22f, 0.025f}, kDeskWood,
               {90, 0, 0});
    auto* lamp = kit::Node("Lamp", desk, {-0.75f, kDeskTop, -0.15f});
    kit::Solid("Base", lamp, Shape::Cylinder, {0, 0.02f, 0}, {0.16f, 0.04f, 0.16f}, kBrass);
    kit::Solid("Stem", lamp, Shape::Cylinder, {0, 0.2f, 0}, {0.03f, 0.36f, 0.03f}, kBrass);
    kit::Solid("Shade", lamp, Shape::Box, {0, 0.4f, 0.05f}, {0.3f, 0.08f, 0.14f}, {0.15f, 0.45f, 0.25f, 1});
    kit::Solid("PenHolder", desk, Shape::Cylinder, {0.72f, kDeskTop + 0.06f, 0.05f}, {0.08f, 0.12f, 0.08f},
               {0.2f, 0.2f, 0.22f, 1});
}

// --- secretary ---

void BuildSecretary(GameObject& root, OfficeParts& parts) {
    // She starts beside the door, which is at the same z of 3.8. BuildCaseFile hangs the file on
    // this object, so parts.secretary must be set before it runs.
    auto* secretary = kit::Node("Secretary", &root, {3.6f, 0, 3.8f}, {0, -110, 0});
    secretary->AddComponent<engine::Figure>().look = CharacterLook("secretary");
    parts.secretary = secretary;
    parts.secretaryAnimator = &secretary->AddComponent<engine::Animator>();

    // Makes a parent with one child per point, named P0, P1 and so on in walking order. The points
    // hang under the root and not under the secretary, so they stay where they are while she
    // moves.
    auto path = [&](const char* name, std::initializer_list<Vec3> points) {
        auto* parent = kit::Node(name, &root);
        int i = 0;
        for (Vec3 p : points) kit::Node("P" + std::to_string(i++), parent, p);
        return parent;
    };
    // In through the door, round the desk's corner, and the last steps straight towards the judge.
    parts.walkIn = path("SecretaryWalk", {{2.4f, 0, 3.6f}, {1.2f, 0, 3.0f}, {0.2f, 0, 2.5f}, {0, 0, 2.0f}});
    // The last two points share the door's z of 3.8, and the final x of 4.6 lies beyond the wall
    // at x 4, so the walk ends outside the room.
    parts.walkOut =
        path("SecretaryExit", {{0.8f, 0, 2.6f}, {2.2f, 0, 3.4f}, {3.4f, 0, 3.8f}, {4.6f, 0, 3.8f}});
}

// --- case file ---

void BuildCaseFile(GameObject& root, OfficeParts& parts) {
    using L = office_layout::CaseFile;
    // Held in front of her; it lies flat, its top edge away from the judge once on the desk.
    auto* file = kit::Node("CaseFile", parts.secretary, {0, 1.0f, 0.28f}, {0, 180, 0});
    // The layers rise in small steps so that no two faces share a plane: the cover's top is at
    // 0.006, the sheet's at 0.0085 and the photo at 0.011. The tab overlaps the cover's edge by
    // 0.005 and is 0.001 thinner for the same reason.
    kit::Solid("Cover", file, Shape::Box, {0, 0, 0}, {L::kWidth + 0.03f, 0.012f, L::kLength + 0.03f},
               kManila);
    kit::Solid("Tab", file, Shape::Box, {-0.1f, 0, L::kLength / 2 + 0.025f}, {0.1f, 0.011f, 0.03f}, kManila);
    kit::Solid("Sheet", file, Shape::Box, {0, 0.007f, 0}, {L::kWidth, 0.003f, L::kLength},
               {0.98f, 0.97f, 0.93f, 1});
    // The photo in the upper left corner; the info block beside it, the narrative below both.
    parts.criminalPhoto =
        kit::Sprite("Photo", file, {L::kPhotoX, 0.011f, L::kPhotoZ}, {L::kPhotoWidth, L::kPhotoHeight}, "",
                    engine::Color::White(), kit::FaceUp());
    // The file is a child of the secretary and moves with her until something gives it another
    // pose.
    parts.caseFile = file;
    // Far enough up the desk that the subpoena, moved up for signing, keeps its writing clear of it.
    // Its right corner stays below the "History" button and its near edge where it was at 0.31 and
    // full size.
    auto* onDesk = kit::Node("CaseOnDesk", &root, {0, kDeskTop + 0.006f, 0.35f}, {0, 4, 0});
    // The scale is part of the pose: whatever is laid here must take it over along with position
    // and rotation. It enlarges the sheet from 0.35 by 0.27 to about 0.44 by 0.34.
    onDesk->transform().localScale = {L::kOnDeskScale, L::kOnDeskScale, L::kOnDeskScale};
    parts.caseOnDesk = &onDesk->transform();
}

// --- cameras ---

void BuildCameras(GameObject& root, OfficeParts& parts) {
    // Looks from behind the desk, at a height of 1.5, towards x 0, z 2.0, the spot where the walk
    // in ends.
    parts.officeCamera = kit::CameraMarker("OfficeCamera", &root, {0, 1.5f, -1.9f}, {0, 1.3f, 2.0f}, 60);
    // The aim is 0.87 below the camera and 0.45 ahead, about 63 degrees down. The step ahead keeps
    // the view from pointing straight down, where its up direction would be undefined.
    parts.subpoenaCamera =
        kit::CameraMarker("SubpoenaCamera", &root, {0, 1.64f, -0.4f}, {0, kDeskTop, 0.05f}, 60);
}

}  // namespace

// Builds the parts under root and returns pointers to those the phase needs later. The secretary
// must come before the case file, which is attached to her; the room and the desk return nothing.
OfficeParts BuildOffice(GameObject& root) {
    OfficeParts parts;
    BuildRoom(root);
    BuildDesk(root);
    BuildSecretary(root, parts);
    BuildCaseFile(root, parts);
    BuildCameras(root, parts);
    return parts;
}

}  // namespace verdict
