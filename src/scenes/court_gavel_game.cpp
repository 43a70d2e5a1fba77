// The gavel game on the judge's bench: the gavel at rest, the rows of blocks (each block with
// its lit look, its splinters and the gavel's striking pose), the game's camera and its hint.
#include "content/interface_text.h"
#include "platform/physics/collider.h"
#include "scenes/court_parts.h"
#include "scenes/palette.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/ui_kit.h"
#include "ui/choice_mark.h"

namespace verdict::court_parts {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

constexpr Vec3 kBlockSize{0.2f, 0.16f, 0.2f};
constexpr Color kBlockWood{0.5f, 0.32f, 0.16f, 1};
constexpr Color kLit{1, 0.82f, 0.25f, 1};
// A block is 0.16 high and placed by its centre, so 0.08 above the bench top rests its underside
// on the surface. Changing the block height means changing this offset too.
constexpr Vec3 kRowAppear{0, kBenchTop + 0.08f, 0.3f};
// Half a unit below the bench top, the upper face of a block is still 0.42 under the surface, so a
// waiting row is out of sight.
constexpr Vec3 kRowHidden{0, kBenchTop - 0.5f, 0.3f};
constexpr int kColumns = 3;

// The gavel: a head across the end of a handle, lying on the bench at rest.
engine::Transform* BuildGavel(GameObject* rest) {
    // The node's origin is the centre of the head, so moving the node to a pose brings the head
    // there. The handle runs from x 0.03 to 0.37 and starts inside the head, whose radius is 0.05,
    // so no gap shows.
    auto* gavel = kit::Node("Gavel", rest);
    const Color head{0.36f, 0.2f, 0.09f, 1};
    kit::Solid("Head", gavel, Shape::Cylinder, {0, 0, 0}, {0.1f, 0.22f, 0.1f}, head, {90, 0, 0});
    kit::Solid("Band", gavel, Shape::Cylinder, {0, 0, 0}, {0.105f, 0.04f, 0.105f}, palette::kGold,
               {90, 0, 0});
    kit::Solid("Handle", gavel, Shape::Cylinder, {0.2f, 0, 0}, {0.035f, 0.34f, 0.035f},
               {0.5f, 0.3f, 0.14f, 1}, {0, 0, 90});
    return &gavel->transform();
}

GameObject* BuildBlock(GameObject* row, WhackAMole& game, int index, Vec3 at, int splinters) {
    auto* block = kit::Solid("Wood" + std::to_string(index), row, Shape::Box, at, kBlockSize, kBlockWood);
    block->SetTag(WhackAMole::kDarkTag);
    // The collider has the size of the plain wood; the slightly larger lit look does not widen the
    // area that can be hit.
    block->AddComponent<engine::BoxCollider>().size = kBlockSize;
    block->AddComponent<WoodScript>().miniGameScript = &game;
    block->AddComponent<KeyboardTap>().SetEnabled(false);  // while lit

    // The lit box is 6% larger and raised a little, so its top and sides lie outside the wood.
    // Faces at the same depth would flicker.
    auto* lit = kit::Solid("Lit", block, Shape::Box, {0, 0.005f, 0}, kBlockSize * 1.06f, kLit);
    kit::Solid("Glow", lit, Shape::Box, {0, kBlockSize.y * 0.5f + 0.01f, 0}, {0.14f, 0.01f, 0.14f},
               {1, 0.97f, 0.75f, 1});
    lit->SetActive(false);

    auto* group = kit::Node("Splinters", block);
    for (int i = 0; i < splinters; ++i) {
        // Spreads the splinters evenly round a circle: four of them stand at 0, 90, 180 and 270
        // degrees. Their height alternates between -0.02 and 0.02, and the remainders by 2 and 3
        // vary size and tilt, so the pieces differ but are the same in every build.
        const float a = 6.2831853f * float(i) / float(std::max(1, splinters));
        const Vec3 offset{0.06f * std::cos(a), 0.04f * float(i % 2) - 0.02f, 0.06f * std::sin(a)};
        const Vec3 size{0.05f + 0.02f * float(i % 3), 0.03f, 0.04f + 0.015f * float(i % 2)};
        kit::Solid("Splinter" + std::to_string(i), group, Shape::Box, offset, size, kBlockWood,
                   {0, 40.f * float(i), 25.f * float(i % 3)});
    }
    // The pieces are built in advance and hidden, so breaking a block does not have to create
    // them.
    group->SetActive(false);

    // The gavel's head comes down upright onto the block's top.
    kit::Node("GavelPose", block, {0, kBlockSize.y * 0.5f + 0.11f, 0}, {90, 0, 0});
    return block;
}

}  // namespace

// Builds the gavel, the rows and the hint, then connects the game and the court to each other. The
// court's JudgeCam and crowdSound are copied here, so both must be set before this call.
void BuildGavelGame(GameObject& root, CourtLevel& court, WhackAMole& game, const CourtTuning& tuning) {
    auto* rest = kit::Node("GavelParent", &root, {0.42f, kBenchTop + 0.06f, -0.02f}, {0, -25, 0});
    // Has the same parent and the same zero offset as the gavel, so it still marks the resting
    // place after the gavel has moved.
    auto* restPose = kit::Node("DefaultGavelPosition", rest);
    game.GavelParent = &rest->transform();
    game.DefaultGavelPosition = &restPose->transform();
    game.CurrentGavelPosition = BuildGavel(rest);

    game.WoodsAppearLocation = &kit::Node("WoodsAppearLocation", &root, kRowAppear)->transform();
    game.WoodsDisappearLocation = &kit::Node("WoodsDisappearLocation", &root, kRowHidden)->transform();
    for (size_t r = 0; r < tuning.blockRows.size(); ++r) {
        auto* row = kit::Node("Woods" + std::to_string(r), &root, kRowHidden);
        const int count = tuning.blockRows[r];
        // Division rounded up: 5 blocks in 3 columns need (5 + 2) / 3 = 2 lines.
        const int lines = (count + kColumns - 1) / kColumns;
        for (int i = 0; i < count; ++i) {
            const int line = i / kColumns;
            // The last line may be short. Of 5 blocks the first line holds 3 and the second 2.
            const int inLine = std::min(kColumns, count - line * kColumns);
            // Centres each line by its own count: three blocks stand at -0.3, 0 and 0.3, two at
            // -0.15 and 0.15. The lines are centred in depth the same way.
            const float x = 0.3f * (float(i % kColumns) - 0.5f * float(inLine - 1));
            const float z = 0.3f * (float(line) - 0.5f * float(lines - 1));
            BuildBlock(row, game, i, {x, 0, z}, tuning.splintersPerBlock);
        }
        // All rows wait hidden and inactive in the order of the tuning list, so an index into
        // woodVariations matches the index in blockRows.
        row->SetActive(false);
        game.woodVariations.push_back(row);
    }

    game.courtScript = &court;
    game.JudgeCamera = court.JudgeCam;
    game.WhackAMoleCamera =
        kit::CameraMarker("WhackAMoleCamera", &root, {0, 2.75f, -0.75f}, {0, kBenchTop, 0.45f}, 60);
    game.clickCooldown = tuning.clickCooldown;
    game.splinterMass = tuning.splinterMass;
    game.explosionForce = tuning.explosionForce;
    game.explosionRadius = tuning.explosionRadius;
    game.hitSound = kit::SoundClip("sfx/gavel");
    game.finalHitSound = kit::SoundClip("sfx/gavel_triple");
    game.crowdSound = court.crowdSound;
    game.SilenceSound = kit::SoundEffect(kit::Node("SilenceSound", &root), "sfx/silence");

    // Order 4 keeps the hint under the case interface, which uses 5.
    auto* canvas = ui_kit::MakeCanvas("GavelGameHint", 4, &root.transform());
    auto* hint = ui_kit::MakeImage("Hint", canvas, Place::Top({0, 300}, {860, 100}),
                                   {0.08f, 0.09f, 0.14f, 0.8f}, "rounded");
    // The hint must not catch taps meant for the blocks behind it.
    hint->GetComponent<engine::Image>()->raycastTarget = false;
    ui_kit::Localized(ui_kit::MakeText("Label", hint, Place::Fill(8), "", 50, palette::kGold),
                      InterfaceText::Get("court.gavel_hint"));
    hint->SetActive(false);
    game.hint = hint;
    court.whackAMoleScript = &game;
}

}  // namespace verdict::court_parts
