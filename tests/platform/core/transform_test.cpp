/*
 * Checks where objects end up in the tree of parents: world poses composed from local ones, poses
 * across a change of parent, sibling order and lookup by path, enabling through a parent's active
 * state, and the rectangles of UI objects. The tests write plain local fields and read the results
 * back through methods that derive them from the chain of parents. Vectors are compared with a
 * small tolerance, because rotations bring in floating-point rounding.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

struct TransformTest : ::testing::Test {
    Engine engine;
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    auto* p = GameObject::Create("p");
    p->transform().localPosition = {10, 0, 0};
    p->transform().localRotation = Quat::Euler({0, 90, 0});
    p->transform().localScale = {2, 2, 2};
    auto* c = GameObject::Create("c", &p->transform());
    c->transform().localPosition = {0, 0, 1};
    // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
    ExpectNear(c->transform().position(), {12, 0, 0});
    ExpectNear(c->transform().forward(), {1, 0, 0});
    // The inverse takes the parent's steps backwards: (12, 0, 0) less (10, 0, 0) is (2, 0, 0),
    // turned back it is (0, 0, 2), and halved (0, 0, 1).
    ExpectNear(p->transform().InverseTransformPoint(c->transform().position()), {0, 0, 1});
    // (10, 4, 0) less the parent's position is (0, 4, 0); the yaw leaves Y alone and scale 2
    // halves it to 2.
    c->transform().SetPosition({10, 4, 0});
    ExpectNear(c->transform().localPosition, {0, 2, 0});
}

TEST_F(TransformTest, ReparentKeepsTheWorldPoseOrTheLocalPose) {
    auto* a = GameObject::Create("a");
    a->transform().localPosition = {5, 0, 0};
    auto* b = GameObject::Create("b");
    b->transform().localPosition = {0, 3, 0};
    auto* kept = GameObject::Create("kept");
    kept->transform().localPosition = {1, 1, 1};
    auto* local = GameObject::Create("local");
    local->transform().localPosition = {1, 1, 1};

    // True keeps the world pose, so the local position becomes (1, 1, 1) - (5, 0, 0) = (-4, 1, 1).
    // False keeps the local pose, so the world position becomes (0, 3, 0) + (1, 1, 1) = (1, 4, 1).
    kept->transform().SetParent(&a->transform(), true);
    local->transform().SetParent(&b->transform(), false);
    ExpectNear(kept->transform().position(), {1, 1, 1});
    ExpectNear(kept->transform().localPosition, {-4, 1, 1});
    ExpectNear(local->transform().position(), {1, 4, 1});

    // Without the second argument the world pose is kept too, and the new root goes to the end of
    // the list.
    kept->transform().SetParent(nullptr);
    ExpectNear(kept->transform().position(), {1, 1, 1});
    EXPECT_EQ(World::Get().roots().back(), kept);
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    auto* root = GameObject::Create("UI Manager");
    auto* x = GameObject::Create("x", &root->transform());
    auto* y = GameObject::Create("y", &root->transform());
    GameObject::Create("z", &y->transform());
    y->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &y->transform());
    EXPECT_EQ(x->transform().GetSiblingIndex(), 1u);
    EXPECT_NE(root->transform().Find("y/z"), nullptr);
    EXPECT_NE(World::Get().Find("/UI Manager/y/z"), nullptr);
    EXPECT_EQ(World::Get().Find("UI Manager/x/z"), nullptr);
    // Only y is switched off; z drops out of the search because its parent is inactive.
    y->SetActive(false);
    EXPECT_EQ(World::Get().Find("z"), nullptr);  // Find sees active objects only
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    struct Flag : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* go = GameObject::Create("go");
    auto& f = go->AddComponent<Flag>();
    go->transform().SetParent(&off->transform());
    // The first enable came with AddComponent on an active object, so the way back out makes it
    // two.
    EXPECT_EQ(f.disables, 1);
    go->transform().SetParent(nullptr);
    EXPECT_EQ(f.enables, 2);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // Turned axes are compared and not angles, since different angles can describe one rotation;
    // two matching axes fix it fully.
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 0, 350}}) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        ExpectNear(q * Vec3::Forward(), back * Vec3::Forward());
        ExpectNear(q * Vec3::Up(), back * Vec3::Up());
    }
}

TEST_F(TransformTest, RectTransformLaysOutInsideItsParent) {
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->rectTransform()->Stretch();
    auto* panel = GameObject::CreateUI("Panel", &canvas->transform());
    auto* rt = panel->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {-100, 200};
    rt->anchoredPosition = {0, 50};
    // The anchors span the canvas width of 1080, so the width is 1080 - 100 = 980, centred at 540,
    // which puts x at 540 - 490 = 50.
    EXPECT_EQ(rt->CanvasRect(), (Rect{50, 50, 980, 200}));
    auto* button = GameObject::CreateUI("Button", &panel->transform());
    auto* b = button->rectTransform();
    b->sizeDelta = {400, 175};
    // Raise by 25 and grow to 250 high: the price style of an answer button.
    b->anchoredPosition.y += 25;
    // The button grows around its centre pivot, so its centre stays at the panel's bottom 50, plus
    // half its height 100, plus 25.
    b->SetHeight(250);
    Rect r = b->CanvasRect();
    EXPECT_FLOAT_EQ(r.h, 250);
    EXPECT_FLOAT_EQ(r.Center().y, 50 + 100 + 25);
    // A label stretched over the button with a top offset of 75.
    auto* label = GameObject::CreateUI("Label", &button->transform());
    label->rectTransform()->Stretch();
    label->rectTransform()->SetOffsetMax({0, -75});
    EXPECT_FLOAT_EQ(label->rectTransform()->CanvasRect().h, 175);
    EXPECT_FLOAT_EQ(label->rectTransform()->offsetMax().y, -75);
    // A parent's scale reaches the canvas rectangle of its children: 400 wide at 0.5 is 200.
    panel->transform().localScale = {0.5f, 0.5f, 1};
    EXPECT_FLOAT_EQ(b->CanvasRect().w, 200);
}

}  // namespace
