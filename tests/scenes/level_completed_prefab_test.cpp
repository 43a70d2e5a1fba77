// The level-completed template: every part LevelCompleted moves is there, in the shape the
// screen expects, and its tuning comes from the data folder.
#include "scenes/level_completed_prefab.h"

#include <gtest/gtest.h>

#include "economy/level_completed.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

// Builds the level-completed screen from its template and checks it in four ways: wiring, draw
// order, layout and first appearance. The wiring test looks at copies without stepping the engine,
// while the draw-order and fade tests step it first, because they depend on what a running screen
// shows. Each test makes its own copies, and parts are reached either through the handles on
// LevelCompleted or by object name, so renaming a part breaks the layout and fade tests.
struct LevelCompletedPrefabTest : EngineFixture {};

// Two copies come from one template, so a handle that leads into the wrong copy shows up as a
// child of the second.
TEST_F(LevelCompletedPrefabTest, EveryPartOfTheScreenIsWiredToItsOwnCopy) {
    const engine::Prefab prefab = MakeLevelCompletedPrefab();
    engine::GameObject* first = engine::Instantiate(prefab, nullptr, false);
    engine::GameObject* second = engine::Instantiate(prefab, nullptr, false);
    auto* screen = first->GetComponent<LevelCompleted>();
    ASSERT_NE(screen, nullptr);

    const engine::Handle<engine::GameObject> objects[] = {
        screen->gavel, screen->skipButton, screen->multiplier, screen->claimButton, screen->gemReward};
    for (const auto& object : objects) {
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->transform().IsChildOf(first->transform())) << object->Path();
        EXPECT_FALSE(object->transform().IsChildOf(second->transform()));
    }
    for (const auto& marker : {screen->topPartPos, screen->topPartTopPos, screen->topPartAppearPos,
                               screen->gavelPos, screen->gavelAppearPos})
        ASSERT_TRUE(marker);
    // The gavel hangs under its position marker, so it moves along when the marker does.
    EXPECT_TRUE(screen->gavel->transform().IsChildOf(*screen->gavelPos));
    ASSERT_TRUE(screen->earnAmountTMP);
    EXPECT_TRUE(screen->earnAmountTMP->transform().IsChildOf(screen->gemReward->transform()));
    ASSERT_TRUE(screen->background);

    auto& claim = screen->claimButton->transform();
    EXPECT_NE(screen->claimButton->GetComponent<engine::Button>(), nullptr);
    EXPECT_NE(screen->claimButton->GetComponent<engine::Image>(), nullptr);
    // The button's children are fetched by index, so their order counts: the label must stay first
    // and the image second.
    EXPECT_NE(claim.GetChild(0)->gameObject().GetComponent<engine::Text>(), nullptr)
        << "child 0 is the label";
    EXPECT_NE(claim.GetChild(1)->gameObject().GetComponent<engine::Image>(), nullptr)
        << "child 1 is an image";
    EXPECT_EQ(claim.GetChild(0)->gameObject().GetComponent<engine::Text>()->text, "Claim");
    EXPECT_FALSE(screen->skipButton->activeSelf());
    // The number is repeated from the data file, so retuning the delay there means changing it
    // here too.
    EXPECT_FLOAT_EQ(screen->skipButtonAppearTime, 2.5f) << "from data/tuning/level_completed.json";
}

TEST_F(LevelCompletedPrefabTest, TheScreenDrawsAboveTheHudAndTakesEveryTap) {
    engine::GameObject* hud = BuildHud();
    engine::GameObject* root = engine::Instantiate(MakeLevelCompletedPrefab());
    engine.Step();
    EXPECT_GT(root->GetComponent<engine::Canvas>()->sortingOrder,
              hud->GetComponent<engine::Canvas>()->sortingOrder);
    // Any part of the screen may take the tap; what matters is that the topmost hit is not the
    // HUD's.
    engine::GameObject* hit = engine.events().TopHitAt({540, 200});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform().IsChildOf(root->transform())) << hit->Path();
}

TEST_F(LevelCompletedPrefabTest, ItsPartsStandClearOfEachOtherAndOfTheBannerAd) {
    engine::GameObject* root = engine::Instantiate(MakeLevelCompletedPrefab());
    auto* screen = root->GetComponent<LevelCompleted>();
    // The skip button starts inactive, so it is switched on to be measured with the rest.
    screen->skipButton->SetActive(true);
    // Top to bottom; canvas y points up, so each part lies wholly below the one before.
    const char* parts[] = {"TopPart", "GemReward", "Multiplier", "ClaimButton", "SkipButton"};
    engine::Rect above{};
    for (const char* name : parts) {
        const engine::Rect r = root->transform().Find(name)->gameObject().rectTransform()->CanvasRect();
        // Comparing pointers is enough here, since name is taken from this same array; the first
        // part has nothing above it.
        if (name != parts[0]) {
            // A part at y 300 with height 80 has its top at 380, so the part above must start at
            // 380 or higher; touching edges pass.
            EXPECT_LE(r.y + r.h, above.y) << name << " overlaps the part above it";
        }
        above = r;
    }
    EXPECT_GE(above.y, 150.f) << "the skip button is clear of the banner ad";
    // The gavel's head swings inside the ring of tiles.
    const engine::Rect head =
        root->transform().Find("GavelAppearPos")->gameObject().rectTransform()->CanvasRect();
    // The gavel's full height is taken as the radius of its swing.
    const float reach = screen->gavel->rectTransform()->sizeDelta.y;
    for (auto* t : screen->multiplier->transform().children()) {
        const engine::Rect tile = t->gameObject().rectTransform()->CanvasRect();
        const engine::Vec2 d = tile.Center() - head.Center();
        // A tile centred 300 across and 400 up from the head is 500 away; with height 100 its
        // inner edge counts as 450, which must exceed the reach.
        EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y) - tile.h / 2, reach) << t->gameObject().name();
    }
}

TEST_F(LevelCompletedPrefabTest, NothingOfTheClaimButtonShowsBeforeItFadesIn) {
    engine::GameObject* root = engine::Instantiate(MakeLevelCompletedPrefab());
    engine.Step();  // the appearance sets the button's three parts clear
    // Every graphic under the button is checked, so a part added later that the appearance does
    // not clear fails here.
    for (engine::Graphic* g :
         root->transform().Find("ClaimButton")->gameObject().GetComponentsInChildren<engine::Graphic>())
        EXPECT_EQ(g->EffectiveAlpha(), 0.f) << g->gameObject().Path() << " shows before the button fades in";
}

}  // namespace
}  // namespace verdict::testing
