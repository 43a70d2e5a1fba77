// Sections: shared pieces · restaurant · coffee shop · living room · rooftop · park · karaoke
#include "scenes/date_rooms.h"

#include "content/interface_text.h"
#include "localization/localization_manager.h"
#include "platform/render/renderer.h"
#include "scenes/pretrial_scene_kit.h"

namespace verdict::date_rooms {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
namespace kit = pretrial_kit;

namespace {

// Chair, Bench and the living room's sofa take their seat and back heights from this value, so
// they move together when it changes. The tables have heights of their own and stay put.
constexpr float kSeat = 0.45f;  // the height a sitting figure's hips rest at

// A chair under the date: its seat under her hips, its back behind her.
void Chair(GameObject* parent, Vec3 at, Color wood, Color cushion) {
    auto* chair = kit::Node("Chair", parent, at);
    // Positions are centres and sizes are full extents, so the seat spans 0.375 to 0.445 and its
    // top ends just under the hips at 0.45.
    kit::Solid("Seat", chair, Shape::Box, {0, kSeat - 0.04f, 0.08f}, {0.48f, 0.07f, 0.46f}, cushion);
    kit::Solid("Back", chair, Shape::Box, {0, kSeat + 0.3f, -0.17f}, {0.48f, 0.6f, 0.06f}, wood);
    // The legs stand evenly about the seat's centre at z 0.08. They are 0.38 tall and run 0.005
    // into the seat, which leaves no gap.
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.12f, 0.28f})
            kit::Solid("Leg", chair, Shape::Box, {x, (kSeat - 0.07f) / 2, z}, {0.04f, kSeat - 0.07f, 0.04f},
                       wood);
}

// A wide seat with a back and arms, along X (a booth), or of planks on iron legs (a park bench).
void Bench(GameObject* parent, Vec3 at, float width, Color frame, Color cushion, bool planks) {
    auto* bench = kit::Node("Bench", parent, at);
    // The centre sits half the thickness below kSeat, which puts the top of the seat exactly at
    // hip height: 0.39 + 0.06 = 0.45.
    kit::Solid("Seat", bench, Shape::Box, {0, kSeat - 0.06f, 0.06f}, {width, 0.12f, 0.55f}, cushion);
    if (planks) {
        // The slats take the cushion colour, so a caller passes the colour of the wood there and
        // the colour of the iron as frame.
        for (float y : {0.3f, 0.55f})
            kit::Solid("Plank", bench, Shape::Box, {0, kSeat + y, -0.22f}, {width, 0.12f, 0.05f}, cushion);
        for (float x : {-1.f, 1.f}) {
            // Legs and posts stand 0.1 in from the ends: a bench 1.8 wide has them at x -0.8 and
            // 0.8. The legs are 0.33 tall, which is where the underside of the seat begins.
            kit::Solid("Leg", bench, Shape::Box, {x * (width / 2 - 0.1f), (kSeat - 0.12f) / 2, 0.06f},
                       {0.06f, kSeat - 0.12f, 0.5f}, frame);
            kit::Solid("Post", bench, Shape::Box, {x * (width / 2 - 0.1f), kSeat + 0.3f, -0.25f},
                       {0.06f, 0.7f, 0.05f}, frame);
        }
        // The parts below belong to the booth; without this return a park bench would also get a
        // closed base, a padded back and arms.
        return;
    }
    kit::Solid("Base", bench, Shape::Box, {0, (kSeat - 0.12f) / 2, 0.06f},
               {width - 0.06f, kSeat - 0.12f, 0.5f}, frame);
    kit::Solid("Back", bench, Shape::Box, {0, kSeat + 0.32f, -0.25f}, {width, 0.65f, 0.1f}, cushion);
    // The arms stand outside the given width, their inner faces flush with the ends of the seat. A
    // booth 1.6 wide therefore measures 1.84 over the arms, which matters when placing something
    // beside it.
    for (float x : {-1.f, 1.f})
        kit::Solid("Arm", bench, Shape::Box, {x * (width / 2 + 0.06f), kSeat + 0.05f, 0.02f},
                   {0.12f, 0.3f, 0.6f}, frame);
}

// A room: floor, ceiling, the wall behind the date and the two side walls.
GameObject* Walls(GameObject& root, Color floor, Color wall, float back, float halfWidth, float height = 3) {
    // The back argument is the z of the back wall's centre. The wall is 0.1 thick, so its visible
    // face lies at back + 0.05, and anything hung on it needs a larger z or it sinks into the
    // wall. There is no front wall. Floor, side walls and ceiling reach back + 6.25, which keeps
    // the camera at z 3 inside the room: with back at -2.4 they end at 3.85.
    auto* room = kit::Node("Room", &root);
    kit::TiledBox("Floor", room, {0, -0.05f, back + 3}, {2 * halfWidth, 0.1f, 6.5f}, floor, 4, 1, 5);
    kit::TiledBox("BackWall", room, {0, height / 2, back}, {2 * halfWidth, height, 0.1f}, wall, 4, 2, 1);
    for (float x : {-1.f, 1.f})
        kit::TiledBox("SideWall", room, {x * halfWidth, height / 2, back + 3}, {0.1f, height, 6.5f}, wall, 1,
                      2, 4);
    kit::Solid("Ceiling", room, Shape::Box, {0, height + 0.05f, back + 3}, {2 * halfWidth, 0.1f, 6.5f}, wall);
    return room;
}

// A far wall of colour (a sky): a sprite, so the light does not shade it.
void Backdrop(GameObject* room, Vec3 center, engine::Vec2 size, Color color) {
    kit::Sprite("Backdrop", room, center, size, "", color);
}

// A night window: the dark sky with a few lit windows far off.
void NightWindow(GameObject* room, Vec3 center, engine::Vec2 size, Color frame) {
    // The layers step towards the viewer: the frame's face at +0.02, the night at +0.025, the lit
    // windows at +0.03. At equal depth they would flicker through each other. The extra 0.12
    // leaves a border of 0.06 on each side.
    kit::Solid("WindowFrame", room, Shape::Box, center, {size.x + 0.12f, size.y + 0.12f, 0.04f}, frame);
    kit::Sprite("Night", room, center + Vec3{0, 0, 0.025f}, size, "", {0.08f, 0.1f, 0.25f, 1});
    const Color lit{1, 0.86f, 0.45f, 1};
    for (int i = 0; i < 7; ++i) {
        // The lights spread evenly across 80% of the width, while (i * 5) % 4 steps their heights
        // 0, 1, 2, 3, 0, 1, 2. In a window 1.3 by 1.0 centred at (-0.9, 1.75), x runs from -1.42
        // to -0.38 and y from 1.40 to 1.85, so they stay inside the frame.
        const float x = center.x - size.x * 0.4f + size.x * 0.8f * float(i) / 6.f;
        const float y = center.y - size.y * 0.35f + size.y * 0.15f * float((i * 5) % 4);
        kit::Sprite("LitWindow", room, {x, y, center.z + 0.03f}, {0.06f, 0.08f}, "", lit)->sortingOrder = 1;
    }
}

}  // namespace

// --- restaurant ---

View Restaurant(GameObject& root) {
    const Color wood{0.35f, 0.2f, 0.12f, 1};
    auto* room = Walls(root, {0.42f, 0.27f, 0.17f, 1}, {0.55f, 0.16f, 0.2f, 1}, -1.6f, 2.6f);
    // Its back touches the wall's face at z -1.55 and its top is at 1.0, below the window frame,
    // which starts at 1.19.
    kit::Solid("Wainscot", room, Shape::Box, {0, 0.5f, -1.53f}, {5.2f, 1.0f, 0.04f}, wood);
    NightWindow(room, {-0.9f, 1.75f, -1.52f}, {1.3f, 1.0f}, {0.85f, 0.7f, 0.35f, 1});
    for (float x : {0.9f, 1.9f}) {
        kit::Solid("LampArm", room, Shape::Box, {x, 1.85f, -1.48f}, {0.04f, 0.04f, 0.12f},
                   {0.85f, 0.7f, 0.35f, 1});
        kit::Solid("Lamp", room, Shape::Sphere, {x, 1.85f, -1.4f}, {0.16f, 0.2f, 0.16f},
                   {1, 0.85f, 0.55f, 1});
    }
    Chair(&root, {0, 0, 0}, wood, {0.6f, 0.12f, 0.15f, 1});
    auto* table = kit::Node("Table", &root, {0, 0, 0.8f});
    // The table is stacked by height: stem to 0.4, drape to 0.7, cloth to 0.75. Plates, glasses
    // and candle are placed for that top, so raising the cloth means raising them too.
    kit::Solid("Cloth", table, Shape::Cylinder, {0, 0.72f, 0}, {1.0f, 0.06f, 1.0f}, {0.97f, 0.96f, 0.92f, 1});
    kit::Solid("Drape", table, Shape::Cylinder, {0, 0.55f, 0}, {0.96f, 0.3f, 0.96f},
               {0.93f, 0.92f, 0.88f, 1});
    kit::Solid("Stem", table, Shape::Cylinder, {0, 0.2f, 0}, {0.08f, 0.4f, 0.08f}, wood);
    for (float z : {-0.25f, 0.25f})
        kit::Solid("Plate", table, Shape::Cylinder, {0, 0.76f, z}, {0.26f, 0.015f, 0.26f}, {1, 1, 1, 1});
    for (float x : {-0.22f, 0.22f})
        kit::Solid("Glass", table, Shape::Cylinder, {x, 0.84f, 0}, {0.06f, 0.16f, 0.06f},
                   {0.7f, 0.15f, 0.25f, 1});
    kit::Solid("Candle", table, Shape::Cylinder, {0.05f, 0.82f, 0.02f}, {0.04f, 0.14f, 0.04f},
               {0.98f, 0.95f, 0.85f, 1});
    kit::Solid("Flame", table, Shape::Sphere, {0.05f, 0.92f, 0.02f}, {0.035f, 0.06f, 0.035f},
               {1, 0.75f, 0.2f, 1});
    // She sits at the origin, so the camera looks along -Z from 3 units away and tips slightly
    // down, from 1.3 to 1.05. BuildDate and the balloon rely on the same origin and direction.
    return {{0, 1.3f, 3.0f}, {0, 1.05f, 0}, 55};
}

// --- coffee shop ---

View CoffeeShop(GameObject& root) {
    const Color counterWood{0.55f, 0.36f, 0.2f, 1};
    // The back wall is farther off than in the restaurant, to make room for the counter, which
    // fills z -1.9 to -1.3 behind her chair.
    auto* room = Walls(root, {0.85f, 0.8f, 0.7f, 1}, {0.93f, 0.86f, 0.7f, 1}, -2.2f, 2.6f);
    // The counter behind her with the machine, and the menu board above it.
    kit::Solid("Counter", room, Shape::Box, {0.3f, 0.5f, -1.6f}, {3.2f, 1.0f, 0.6f}, counterWood);
    kit::Solid("CounterTop", room, Shape::Box, {0.3f, 1.02f, -1.6f}, {3.3f, 0.05f, 0.65f},
               {0.25f, 0.2f, 0.18f, 1});
    // The node stands on the counter top, which ends at 1.045, so the machine's parts measure
    // their heights from there.
    auto* machine = kit::Node("CoffeeMachine", room, {0.9f, 1.05f, -1.7f});
    kit::Solid("Body", machine, Shape::Box, {0, 0.25f, 0}, {0.55f, 0.5f, 0.4f}, {0.75f, 0.75f, 0.78f, 1});
    kit::Solid("Top", machine, Shape::Box, {0, 0.52f, 0}, {0.5f, 0.05f, 0.35f}, {0.3f, 0.3f, 0.32f, 1});
    kit::Solid("Spout", machine, Shape::Cylinder, {0, 0.18f, 0.22f}, {0.05f, 0.1f, 0.05f},
               {0.2f, 0.2f, 0.2f, 1});
    for (int i = 0; i < 4; ++i)
        kit::Solid("Mug", room, Shape::Cylinder, {-0.9f + 0.18f * float(i), 1.1f, -1.5f}, {0.1f, 0.12f, 0.1f},
                   i % 2 ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.3f, 0.55f, 0.5f, 1});
    kit::Solid("MenuBoard", room, Shape::Box, {-0.6f, 2.1f, -2.13f}, {1.6f, 0.8f, 0.04f},
               {0.12f, 0.2f, 0.16f, 1});
    // The lines lie at y 2.3, 2.1 and 1.9 on a board that spans 1.7 to 2.5, and just in front of
    // its face at z -2.11.
    for (int i = 0; i < 3; ++i)
        kit::Solid("MenuLine", room, Shape::Box, {-0.75f, 2.3f - 0.2f * float(i), -2.1f},
                   {1.0f, 0.04f, 0.01f}, {0.95f, 0.95f, 0.9f, 1});
    // Each cord runs from the ceiling at 3.0 down to 2.2, a little inside its lamp. These heights
    // are fixed and do not follow the height given to Walls.
    for (float x : {-1.4f, 0.9f}) {
        kit::Solid("Cord", room, Shape::Cylinder, {x, 2.6f, -0.6f}, {0.01f, 0.8f, 0.01f},
                   {0.1f, 0.1f, 0.1f, 1});
        kit::Solid("Pendant", room, Shape::Sphere, {x, 2.15f, -0.6f}, {0.26f, 0.2f, 0.26f},
                   {1, 0.8f, 0.4f, 1});
    }
    auto* plant = kit::Node("Plant", room, {-1.9f, 0, -1.2f});
    kit::Solid("Pot", plant, Shape::Cylinder, {0, 0.2f, 0}, {0.35f, 0.4f, 0.35f}, {0.85f, 0.85f, 0.8f, 1});
    kit::Solid("Leaves", plant, Shape::Sphere, {0, 0.75f, 0}, {0.6f, 0.75f, 0.6f}, {0.3f, 0.6f, 0.3f, 1});
    Chair(&root, {0, 0, 0}, {0.25f, 0.25f, 0.28f, 1}, {0.3f, 0.55f, 0.5f, 1});
    auto* table = kit::Node("Table", &root, {0, 0, 0.75f});
    kit::Solid("Top", table, Shape::Cylinder, {0, 0.72f, 0}, {0.8f, 0.04f, 0.8f}, {0.95f, 0.95f, 0.92f, 1});
    kit::Solid("Stem", table, Shape::Cylinder, {0, 0.36f, 0}, {0.06f, 0.7f, 0.06f}, {0.25f, 0.25f, 0.28f, 1});
    for (float x : {-0.18f, 0.2f}) {
        kit::Solid("Cup", table, Shape::Cylinder, {x, 0.79f, 0.05f}, {0.09f, 0.1f, 0.09f}, {1, 1, 1, 1});
        // The cup is a solid cylinder, so the coffee is a thinner disc set at its rim, 0.84. Any
        // lower and the cup would hide it.
        kit::Solid("Coffee", table, Shape::Cylinder, {x, 0.84f, 0.05f}, {0.075f, 0.005f, 0.075f},
                   {0.35f, 0.2f, 0.1f, 1});
    }
    return {{0, 1.3f, 3.0f}, {0, 1.05f, 0}, 55};
}

// --- living room ---

View LivingRoom(GameObject& root) {
    auto* room = Walls(root, {0.5f, 0.38f, 0.3f, 1}, {0.72f, 0.78f, 0.85f, 1}, -1.4f, 3.3f);
    kit::Solid("Rug", room, Shape::Box, {1.1f, 0.005f, 0.9f}, {2.2f, 0.01f, 2.6f}, {0.6f, 0.25f, 0.3f, 1});
    NightWindow(room, {-1.6f, 1.7f, -1.33f}, {1.2f, 1.1f}, {0.95f, 0.95f, 0.95f, 1});
    auto* lamp = kit::Node("FloorLamp", room, {-0.9f, 0, -1.0f});
    kit::Solid("Pole", lamp, Shape::Cylinder, {0, 0.8f, 0}, {0.04f, 1.6f, 0.04f}, {0.2f, 0.2f, 0.2f, 1});
    kit::Solid("Shade", lamp, Shape::Cylinder, {0, 1.65f, 0}, {0.4f, 0.3f, 0.4f}, {1, 0.9f, 0.65f, 1});
    // The sofa runs along Z and faces the TV at +X; she sits at the origin, the judge further along.
    auto* sofa = kit::Node("Sofa", &root, {0, 0, 1.1f}, {0, 90, 0});
    const Color fabric{0.25f, 0.35f, 0.55f, 1}, frame{0.2f, 0.26f, 0.4f, 1};
    // The turn of 90 degrees lays the sofa's local X along world Z. Its 3.2 of length covers z
    // -0.5 to 2.7, which leaves her at the origin near one end and room for the judge beyond.
    kit::Solid("Seat", sofa, Shape::Box, {0, kSeat - 0.07f, 0.1f}, {3.2f, 0.14f, 0.7f}, fabric);
    kit::Solid("Base", sofa, Shape::Box, {0, 0.16f, 0.1f}, {3.2f, 0.32f, 0.66f}, frame);
    kit::Solid("Back", sofa, Shape::Box, {0, kSeat + 0.28f, -0.3f}, {3.2f, 0.75f, 0.16f}, fabric);
    for (float x : {-1.f, 1.f})
        kit::Solid("Arm", sofa, Shape::Box, {x * 1.68f, kSeat + 0.05f, 0.06f}, {0.18f, 0.35f, 0.75f}, frame);
    // Local x 1.25 becomes world z -0.15 after the turn, so the cushion lies at her end of the
    // sofa.
    kit::Solid("Cushion", sofa, Shape::Box, {1.25f, kSeat + 0.25f, -0.16f}, {0.45f, 0.4f, 0.12f},
               {0.9f, 0.75f, 0.3f, 1});
    auto* table = kit::Node("CoffeeTable", &root, {1.2f, 0, 0.9f});
    kit::Solid("Top", table, Shape::Box, {0, 0.4f, 0}, {0.6f, 0.05f, 1.1f}, {0.45f, 0.3f, 0.18f, 1});
    kit::Solid("Base", table, Shape::Box, {0, 0.19f, 0}, {0.5f, 0.38f, 1.0f}, {0.35f, 0.22f, 0.14f, 1});
    kit::Solid("Bowl", table, Shape::Sphere, {0, 0.47f, 0.15f}, {0.3f, 0.14f, 0.3f}, {0.85f, 0.2f, 0.2f, 1});
    // The pieces climb in x from -0.08 to 0.095 and cycle through three depths, which keeps the
    // heap within the bowl. Their height of 0.55 puts them at its top, 0.54.
    for (int i = 0; i < 6; ++i)
        kit::Solid("Popcorn", table, Shape::Sphere,
                   {-0.08f + 0.035f * float(i), 0.55f, 0.1f + 0.02f * float(i % 3)}, {0.06f, 0.05f, 0.06f},
                   {1, 0.96f, 0.8f, 1});
    // The TV on its stand at the far side, showing the movie.
    auto* tv = kit::Node("TV", &root, {kTvScreen.x + 0.05f, 0, kTvScreen.z});
    // The TV hangs on kTvScreen, the point date 3's TvCamera aims at, so moving that constant
    // moves both. The node stands on the floor 0.05 behind it in x, and local -X points back to
    // the sofa.
    kit::Solid("Stand", tv, Shape::Box, {0.05f, 0.28f, 0}, {0.5f, 0.56f, 1.8f}, {0.22f, 0.2f, 0.2f, 1});
    kit::Solid("Set", tv, Shape::Box, {0.02f, kTvScreen.y, 0}, {0.08f, 0.8f, 1.4f}, {0.06f, 0.06f, 0.07f, 1});
    // The set's front is at local x -0.02, so the picture sits 0.01 in front of it, turned to face
    // along X like the sofa.
    kit::Sprite("Screen", tv, {-0.03f, kTvScreen.y, 0}, {1.3f, 0.7f}, "poster", {1, 1, 1, 1},
                engine::Quat::Euler({0, 90, 0}));
    // Its face at x 3.2 comes before the side wall's at 3.25 and has the same colour. The position
    // is a plain number and does not follow kTvScreen.
    kit::Solid("WallBehindTV", room, Shape::Box, {3.25f, 1.5f, 0.9f}, {0.1f, 3, 5}, {0.72f, 0.78f, 0.85f, 1});
    // Date 3 builds its shots from this view. The opening moves the target 0.6 towards the TV and
    // widens 55 to 62, TvCamera keeps the eye, and SecretaryCamera uses the view as it is.
    return {{0.1f, 1.3f, 3.0f}, {0, 1.05f, 0}, 55};
}

// --- rooftop ---

View Rooftop(GameObject& root) {
    // There are no walls here, but the node is still called Room, the name date_prefab.h lists for
    // the driver.
    auto* room = kit::Node("Room", &root);
    Backdrop(room, {0, 6, -16}, {40, 24}, {0.05f, 0.07f, 0.2f, 1});
    kit::Sprite("Moon", room, {-2.6f, 5.2f, -15.5f}, {1.6f, 1.6f}, "circle", {0.98f, 0.95f, 0.8f, 1})
        ->sortingOrder = 1;
    kit::TiledBox("Roof", room, {0, -0.05f, 0}, {8, 0.1f, 6}, {0.28f, 0.28f, 0.32f, 1}, 4, 1, 3);
    // The city below the roof's edge: towers with lit windows.
    const Color towers[] = {{0.12f, 0.13f, 0.22f, 1}, {0.16f, 0.16f, 0.26f, 1}, {0.1f, 0.11f, 0.18f, 1}};
    for (int i = 0; i < 9; ++i) {
        // The factor (i * 7) % 5 gives 0, 2, 4, 1, 3 and then repeats, so neighbours differ in
        // height: 3, 6.2, 9.4, 4.6, 7.8.
        const float x = -8 + 2.f * float(i), height = 3 + float((i * 7) % 5) * 1.6f;
        const float z = -9 - float(i % 3) * 1.5f;
        // Tower bases are 3 below the roof, so the tops come out at height - 3, from 0 to 6.4.
        // Depth and colour both follow i % 3, which gives each of the three rows one colour.
        kit::Solid("Tower", room, Shape::Box, {x, height / 2 - 3, z}, {1.6f, height, 1.2f}, towers[i % 3]);
        // Four windows alternate between 0.6 and 1.4 below the tower's top. They lie 0.02 in front
        // of its face at z + 0.6, or the wall would cover them.
        for (int w = 0; w < 4; ++w)
            kit::Sprite("LitWindow", room,
                        {x - 0.4f + 0.27f * float(w), height - 3.6f - 0.8f * float(w % 2), z + 0.62f},
                        {0.14f, 0.2f}, "", {1, 0.85f, 0.45f, 1});
    }
    // The railing at the roof's edge behind her, and a framed painting leaning on it.
    for (int i = 0; i < 9; ++i)
        kit::Solid("Post", room, Shape::Box, {-2 + 0.5f * float(i), 0.5f, -1.2f}, {0.05f, 1, 0.05f},
                   {0.5f, 0.5f, 0.55f, 1});
    kit::Solid("Rail", room, Shape::Box, {0, 1.0f, -1.2f}, {4.2f, 0.06f, 0.06f}, {0.55f, 0.55f, 0.6f, 1});
    // The node is at floor level, so the tilt of -12 degrees turns the painting about its lower
    // edge. Its top, 0.9 up, moves back about 0.19 and meets the rail near z -1.2.
    auto* painting = kit::Node("Painting", room, {1.1f, 0, -1.0f}, {-12, 0, 0});
    kit::Solid("Frame", painting, Shape::Box, {0, 0.45f, 0}, {0.7f, 0.9f, 0.05f}, {0.85f, 0.68f, 0.25f, 1});
    kit::Solid("Canvas", painting, Shape::Box, {0, 0.45f, 0.03f}, {0.56f, 0.76f, 0.02f},
               {0.3f, 0.45f, 0.55f, 1});
    kit::Solid("Chimney", room, Shape::Box, {-1.7f, 0.6f, -0.4f}, {0.6f, 1.2f, 0.6f}, {0.5f, 0.25f, 0.2f, 1});
    // She stands in this date, so eye and target are higher than in the seated ones: 1.7 and 1.5
    // against 1.3 and 1.05.
    return {{0, 1.7f, 3.0f}, {0, 1.5f, 0}, 55};
}

// --- park ---

View Park(GameObject& root) {
    auto* room = kit::Node("Room", &root);
    Backdrop(room, {0, 6, -18}, {44, 26}, {0.98f, 0.62f, 0.42f, 1});
    kit::Sprite("Sun", room, {2.5f, 1.2f, -17.5f}, {3.2f, 3.2f}, "circle", {1, 0.88f, 0.5f, 1})
        ->sortingOrder = 1;
    kit::TiledBox("Grass", room, {0, -0.05f, -2}, {24, 0.1f, 16}, {0.35f, 0.6f, 0.3f, 1}, 6, 1, 4);
    // The hills are mostly sunk: centred at -1.5 with heights 4, 5, 6, 4, 5, they show tops of
    // 0.5, 1, 1.5, 0.5 and 1. They stand beyond the grass, which ends at z -10.
    for (int i = 0; i < 5; ++i)
        kit::Solid("Hill", room, Shape::Sphere, {-10 + 5.f * float(i), -1.5f, -14 + float(i % 2)},
                   {7, 4 + float(i % 3), 3}, {0.3f, 0.5f + 0.05f * float(i % 2), 0.3f, 1});
    auto* tree = kit::Node("Tree", room, {-2.1f, 0, -1.6f});
    kit::Solid("Trunk", tree, Shape::Cylinder, {0, 1, 0}, {0.25f, 2, 0.25f}, {0.4f, 0.26f, 0.15f, 1});
    kit::Solid("Crown", tree, Shape::Sphere, {0, 2.4f, 0}, {1.8f, 1.6f, 1.8f}, {0.25f, 0.5f, 0.25f, 1});
    Bench(&root, {0, 0, 0}, 1.8f, {0.3f, 0.3f, 0.32f, 1}, {0.6f, 0.4f, 0.22f, 1}, true);
    // The blanket in front of the bench, checked red and white, with the picnic on it.
    auto* blanket = kit::Node("Blanket", &root, {0, 0.01f, 1.1f});
    // The step equals the size of a check, 0.4 by 0.3, so the sixteen meet without gaps in a
    // blanket 1.6 by 1.2. An even i + j gives red, so the first corner is red.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            kit::Solid("Check", blanket, Shape::Box, {-0.6f + 0.4f * float(i), 0, -0.45f + 0.3f * float(j)},
                       {0.4f, 0.01f, 0.3f},
                       (i + j) % 2 ? Color{0.95f, 0.95f, 0.92f, 1} : Color{0.8f, 0.15f, 0.15f, 1});
    kit::Solid("Basket", blanket, Shape::Box, {0.45f, 0.12f, -0.1f}, {0.4f, 0.24f, 0.28f},
               {0.65f, 0.45f, 0.22f, 1});
    kit::Solid("Cake", blanket, Shape::Cylinder, {-0.35f, 0.06f, 0.05f}, {0.22f, 0.12f, 0.22f},
               {0.98f, 0.92f, 0.9f, 1});
    // The cake's top is at 0.12, and the icing, 0.01 thick and centred at 0.125, rests exactly on
    // it.
    kit::Solid("Icing", blanket, Shape::Cylinder, {-0.35f, 0.125f, 0.05f}, {0.2f, 0.01f, 0.2f},
               {0.95f, 0.5f, 0.6f, 1});
    for (int i = 0; i < 5; ++i)
        kit::Solid("Strawberry", blanket, Shape::Sphere,
                   {0.02f + 0.08f * float(i), 0.03f, 0.25f - 0.03f * float(i % 2)}, {0.06f, 0.07f, 0.06f},
                   {0.85f, 0.1f, 0.15f, 1});
    return {{0, 1.3f, 3.0f}, {0, 1.05f, 0}, 55};
}

// --- karaoke ---

View Karaoke(GameObject& root) {
    auto* room = Walls(root, {0.15f, 0.1f, 0.2f, 1}, {0.3f, 0.15f, 0.4f, 1}, -2.4f, 2.8f, 3.4f);
    // The lyrics screen on the back wall and the stage with its microphone.
    kit::Solid("ScreenFrame", room, Shape::Box, {0, 1.75f, -2.33f}, {2.4f, 1.0f, 0.04f},
               {0.08f, 0.08f, 0.1f, 1});
    kit::Sprite("Screen", room, {0, 1.75f, -2.305f}, {2.25f, 0.85f}, "", {0.1f, 0.25f, 0.6f, 1});
    // The half turn makes the words face the camera, which looks along -Z, as the talk balloon
    // does. They float in front of the screen at z -2.305.
    auto* lyric = kit::Node("Lyrics", room, {0, 1.45f, -2.27f}, {0, 180, 0});
    auto& words = lyric->AddComponent<engine::WorldText>();
    // The song text is looked up while the room is being built and stored as a plain string.
    words.text = Localize(InterfaceText::Get("dates.karaoke_song"));
    words.fontSize = 0.13f;
    words.color = {1, 0.95f, 0.5f, 1};
    kit::Solid("Stage", room, Shape::Box, {0, 0.1f, -1.9f}, {3.6f, 0.2f, 0.9f}, {0.25f, 0.12f, 0.3f, 1});
    // The node is on top of the stage, which is 0.2 high, so the stand starts at local 0.
    auto* mic = kit::Node("Microphone", room, {0.9f, 0.2f, -1.7f});
    kit::Solid("Stand", mic, Shape::Cylinder, {0, 0.7f, 0}, {0.03f, 1.4f, 0.03f}, {0.6f, 0.6f, 0.65f, 1});
    kit::Solid("Head", mic, Shape::Sphere, {0, 1.45f, 0.05f}, {0.08f, 0.1f, 0.08f}, {0.15f, 0.15f, 0.15f, 1});
    const Color spots[] = {{1, 0.3f, 0.6f, 1}, {0.3f, 0.9f, 1, 1}, {1, 0.9f, 0.3f, 1}};
    // The loop count must match the number of colours in spots. The lamps hang at 3.1, which is
    // why this room is 3.4 high and not the default 3.
    for (int i = 0; i < 3; ++i)
        kit::Solid("Spotlight", room, Shape::Sphere, {-1.6f + 1.6f * float(i), 3.1f, -1.6f},
                   {0.2f, 0.2f, 0.2f}, spots[i]);
    kit::Solid("DiscoBall", room, Shape::Sphere, {-1.3f, 2.6f, 0.2f}, {0.3f, 0.3f, 0.3f},
               {0.85f, 0.85f, 0.9f, 1});
    Bench(&root, {0, 0, 0}, 1.6f, {0.35f, 0.1f, 0.25f, 1}, {0.75f, 0.15f, 0.35f, 1}, false);
    auto* table = kit::Node("Table", &root, {0, 0, 0.85f});
    // This table is lower than those in the restaurant and coffee shop: its top ends at 0.575, and
    // the drinks are placed for that height.
    kit::Solid("Top", table, Shape::Box, {0, 0.55f, 0}, {1.1f, 0.05f, 0.55f}, {0.1f, 0.1f, 0.12f, 1});
    kit::Solid("Leg", table, Shape::Box, {0, 0.27f, 0}, {0.9f, 0.54f, 0.4f}, {0.15f, 0.12f, 0.18f, 1});
    for (float x : {-0.3f, 0.25f})
        kit::Solid("Drink", table, Shape::Cylinder, {x, 0.65f, 0}, {0.08f, 0.16f, 0.08f},
                   {0.4f, 0.85f, 0.9f, 1});
    return {{0, 1.3f, 3.0f}, {0, 1.05f, 0}, 55};
}

}  // namespace verdict::date_rooms
