// The draw list: what is drawn, in which order, and that a tap reaches what is drawn on top.
#include "platform/ui/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_builders.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct DrawListTest : ::testing::Test {
    Engine engine;

    // Flattens the draw list to object names, back to front, so a test can compare the whole order
    // at once. Objects without a graphic have no entry.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const DrawItem& item : BuildDrawList(engine.world()))
            out.push_back(item.graphic->gameObject().name());
        return out;
    }
};

using V = std::vector<std::string>;

// front is created first but has order 5, so it comes last. The two canvases at order 0 are a tie,
// which the hierarchy settles. A child is drawn straight after its parent and before the parent's
// next sibling: a2child comes ahead of a1.
TEST_F(DrawListTest, CanvasesDrawBySortingOrderThenHierarchyAndTheirContentInPreOrder) {
    GameObject* front = MakeCanvas("front", 5);
    GameObject* backA = MakeCanvas("backA", 0);
    GameObject* backB = MakeCanvas("backB", 0);
    MakeImage("f", front, {0, 0, 10, 10});
    MakeImage("a1", backA, {0, 0, 10, 10});
    Image& a2 = MakeImage("a2", backA, {0, 0, 10, 10});
    MakeImage("a2child", &a2.gameObject(), {0, 0, 5, 5});
    MakeImage("a3", backA, {0, 0, 10, 10});
    MakeImage("b1", backB, {0, 0, 10, 10});
    // Sibling order, not creation order, decides within a canvas.
    a2.transform().SetAsFirstSibling();

    EXPECT_EQ(Names(), (V{"a2", "a2child", "a1", "a3", "b1", "f"}));
}

// The orders that count are hud 10, reward 20 and popup 50. The popup's panel therefore leaves the
// hud's run and is drawn after the reward screen, though it lies under hud in the hierarchy. The
// 99 on plainNested has no effect without overrideSorting, so inPlain stays in reward's run.
TEST_F(DrawListTest, ANestedCanvasThatOverridesTheSortingDrawsAndTakesTapsAtItsOwnOrder) {
    GameObject* hud = MakeCanvas("hud", 10);
    MakeImage("bar", hud, {0, 0, 1080, 100});
    GameObject* popup = MakeBox("popup", hud, {0, 0, 1080, 1920});
    auto& own = popup->AddComponent<Canvas>();
    own.sortingOrder = 50;
    own.overrideSorting = true;
    MakeImage("popupPanel", popup, {100, 500, 800, 600});
    MakeImage("afterPopup", hud, {0, 1800, 1080, 120});
    GameObject* reward = MakeCanvas("reward", 20);
    MakeImage("rewardScreen", reward, {0, 0, 1080, 1920});
    GameObject* plain = MakeBox("plainNested", reward, {0, 0, 10, 10});
    plain->AddComponent<Canvas>().sortingOrder = 99;  // without the override: part of "reward"
    MakeImage("inPlain", plain, {0, 0, 10, 10});

    EXPECT_EQ(Names(), (V{"bar", "afterPopup", "rewardScreen", "inPlain", "popupPanel"}));
    auto list = BuildDrawList(engine.world());
    // The point lies in both rewardScreen and popupPanel, so it shows that hits follow the
    // overriding order as well. value() throws if nothing is hit, which fails the test.
    EXPECT_EQ(list[TopHitIndex(list, {500, 700}).value()].graphic->gameObject().name(), "popupPanel");

    // Having its own sorting doesn't cut the popup off from the rest: once inactive, its panel is
    // gone from the list.
    popup->SetActive(false);
    EXPECT_EQ(Names(), (V{"bar", "afterPopup", "rewardScreen", "inPlain"}));
}

// One image for each reason to be left out: inactive itself, inactive through its parent,
// disabled, without a canvas above, and under a disabled canvas. Only "shown" has none of them.
TEST_F(DrawListTest, LeavesOutWhatIsInactiveDisabledOrOutsideAnyCanvas) {
    GameObject* canvas = MakeCanvas("canvas");
    MakeImage("shown", canvas, {0, 0, 10, 10});
    Image& off = MakeImage("inactiveParent", canvas, {0, 0, 10, 10});
    MakeImage("underInactive", &off.gameObject(), {0, 0, 10, 10});
    off.gameObject().SetActive(false);
    MakeImage("disabled", canvas, {0, 0, 10, 10}).SetEnabled(false);
    GameObject* loose = GameObject::CreateUI("loose");
    MakeImage("noCanvas", loose, {0, 0, 10, 10});
    GameObject* hidden = MakeCanvas("hiddenCanvas", 9);
    MakeImage("inDisabledCanvas", hidden, {0, 0, 10, 10});
    hidden->GetComponent<Canvas>()->SetEnabled(false);

    EXPECT_EQ(Names(), (V{"shown"}));
}

// Rectangles are added up along the parents: 100 + 10 and 200 + 20 give the 110, 220 of plain.
// Alpha is the product of the graphic's and the group's, 0.8 * 0.5 = 0.4.
TEST_F(DrawListTest, CarriesCanvasRectangleAlphaAndWhetherItCanBeHit) {
    GameObject* canvas = MakeCanvas("canvas");
    GameObject* panel = MakeBox("panel", canvas, {100, 200, 400, 300});
    panel->AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& plain = MakeImage("plain", panel, {10, 20, 30, 40});
    plain.color.a = 0.8f;
    MakeImage("noTarget", panel, {0, 0, 1, 1}).raycastTarget = false;
    GameObject* passThrough = MakeBox("passThrough", canvas, {0, 0, 50, 50});
    passThrough->AddComponent<CanvasGroup>().blocksRaycasts = false;
    MakeImage("belowPassThrough", passThrough, {0, 0, 50, 50});

    auto list = BuildDrawList(engine.world());
    // The boxes have no graphic, which leaves plain, noTarget and belowPassThrough, in this order.
    // The last two are drawn but can't be hit: one by its own flag, the other through the group
    // above it.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].rect, (Rect{110, 220, 30, 40}));
    EXPECT_FLOAT_EQ(list[0].alpha, 0.4f);
    EXPECT_TRUE(list[0].hittable);
    EXPECT_FALSE(list[1].hittable);
    EXPECT_FALSE(list[2].hittable);
}

// Checks TopHitIndex against a plain search over a grid of 16 by 23 points, so edges and overlaps
// are covered without listing them by hand.
TEST_F(DrawListTest, TopHitIsTheLastDrawnHittableGraphicUnderThePoint) {
    // Overlapping rectangles on two canvases; every sample point must hit the item that is
    // drawn last among those containing it.
    GameObject* low = MakeCanvas("low", 0);
    GameObject* high = MakeCanvas("high", 1);
    MakeImage("wide", high, {0, 0, 600, 300});
    MakeImage("tall", low, {200, 0, 100, 900});
    Image& topLeft = MakeImage("topLeft", low, {0, 500, 400, 400});
    MakeImage("inner", &topLeft.gameObject(), {50, 50, 100, 100});
    // Covers the screen and is drawn last, so a search that ignored hittable would return it for
    // every point.
    MakeImage("ghost", high, {0, 0, 1080, 1920}).raycastTarget = false;

    auto list = BuildDrawList(engine.world());
    for (float x = 5; x < 700; x += 45) {
        for (float y = 5; y < 1000; y += 45) {
            std::optional<size_t> expected;
            // Runs through the whole list without stopping; a later match overwrites an earlier
            // one, which leaves the topmost.
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].hittable && list[i].rect.Contains({x, y})) expected = i;
            EXPECT_EQ(TopHitIndex(list, {x, y}), expected) << x << "," << y;
        }
    }
    // Three fixed points guard against an error shared by both searches: wide beats tall through
    // its canvas, inner beats its own parent, and where only ghost lies there is no hit.
    EXPECT_EQ(list[TopHitIndex(list, {250, 100}).value()].graphic->gameObject().name(), "wide");
    EXPECT_EQ(list[TopHitIndex(list, {100, 600}).value()].graphic->gameObject().name(), "inner");
    EXPECT_EQ(TopHitIndex(list, {900, 1500}), std::nullopt);
}

}  // namespace
