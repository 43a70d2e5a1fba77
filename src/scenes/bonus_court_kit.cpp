/*
 * Builds the shared court pieces from primitive shapes and empty nodes, placing them with the
 * pretrial kit's helpers. The bench is sized from kBenchTop, so changing that one height moves its
 * body and top together. The gavel and its poses hang under one holder, which carries the world
 * position and yaw and lets pose values be copied between siblings.
 */
#include "scenes/bonus_court_kit.h"

#include "scenes/pretrial_scene_kit.h"

namespace verdict::bonus_kit {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
namespace kit = pretrial_kit;

namespace {
constexpr Color kWood{0.33f, 0.2f, 0.11f, 1};
constexpr Color kDarkWood{0.25f, 0.15f, 0.08f, 1};
constexpr Color kGavelHead{0.42f, 0.24f, 0.11f, 1};
constexpr Color kGavelBand{0.85f, 0.7f, 0.3f, 1};
}  // namespace

GameObject* BuildRoom(GameObject& root, Color wall, Color floor) {
    auto* room = kit::Node("Room", &root);
    kit::BuildRoomShell(room, {.width = 9,
                               .height = 4.4f,
                               .depth = 10,
                               .centerZ = 3,
                               .backZ = 6,
                               .sideBlocks = 6,
                               .floor = floor,
                               .wall = wall});
    // High enough to hide the people's feet, so the gavel on it shows over the buttons.
    kit::Solid("Bench", room, Shape::Box, {0, (kBenchTop - 0.06f) / 2, -0.55f},
               {2.8f, kBenchTop - 0.06f, 0.35f}, kWood);
    // The slab is 0.06 thick and centred 0.03 below kBenchTop, so it spans 1.36 to 1.42 and rests
    // exactly on the bench body, which reaches from 0 to 1.36.
    kit::Solid("BenchTop", room, Shape::Box, {0, kBenchTop - 0.03f, -0.6f}, {3.0f, 0.06f, 0.6f}, kDarkWood);
    return room;
}

GameObject* FloorMark(std::string name, GameObject* parent, Vec3 at, Vec3 facing) {
    auto* mark = kit::Node(std::move(name), parent, at);
    // Facing gives a world direction but is stored as a local rotation, so the parent must not be
    // turned.
    mark->transform().localRotation = kit::Facing(facing);
    return mark;
}

GavelParts BuildGavel(GameObject& root, Vec3 position, float yaw) {
    GavelParts g;
    auto* holder = kit::Node("GavelRest", &root, position, {0, yaw, 0});
    kit::Solid("SoundBlock", holder, Shape::Cylinder, {0, 0.015f, 0.3f}, {0.12f, 0.03f, 0.12f}, kDarkWood);
    g.gavel = kit::Node("Gavel", holder);
    // The handle runs along +Z from the hand; the head lies across its far end.
    kit::Solid("Handle", g.gavel, Shape::Cylinder, {0, 0, 0.15f}, {0.022f, 0.3f, 0.022f}, kWood, {90, 0, 0});
    // Centred at z 0.3, where the handle ends and where the sound block stands, so an unturned
    // gavel has its head over the block.
    kit::Solid("Head", g.gavel, Shape::Cylinder, {0, 0, 0.3f}, {0.065f, 0.15f, 0.065f}, kGavelHead,
               {0, 0, 90});
    // Slightly wider than the head, 0.07 against 0.065, so the band shows around it instead of
    // being buried inside.
    kit::Solid("Band", g.gavel, Shape::Cylinder, {0, 0, 0.3f}, {0.07f, 0.02f, 0.07f}, kGavelBand, {0, 0, 90});
    g.rest = kit::Node("GavelIdle", holder, {0.05f, 0.033f, -0.02f}, {0, -25, 0});
    g.raised = kit::Node("GavelRaised", holder, {0, 0.14f, -0.02f}, {-55, 0, 0});
    g.struck = kit::Node("GavelHit", holder, {0, 0.065f, 0}, {4, 0, 0});
    // Local values can be copied directly because gavel and pose nodes share the holder; the gavel
    // therefore starts at rest.
    g.gavel->transform().localPosition = g.rest->transform().localPosition;
    g.gavel->transform().localRotation = g.rest->transform().localRotation;
    g.blow = kit::SoundEffect(g.gavel, "sfx/gavel");
    return g;
}

}  // namespace verdict::bonus_kit
