// Taps on 3D colliders through the main camera, and how the interface shields them.
#include "platform/physics/collider_taps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_builders.h"

using namespace engine;
using namespace engine::testing;

namespace {

// All recorders append to one list owned by the fixture, so the order of calls across objects can
// be checked, not just the calls on each.
struct MouseRecorder : Component {
    std::vector<std::string>* calls;
    explicit MouseRecorder(std::vector<std::string>* c) : calls(c) {}
    void OnMouseDown() override { calls->push_back(gameObject().name() + ".down"); }
    void OnMouseDrag() override { calls->push_back(gameObject().name() + ".drag"); }
    void OnMouseUp() override { calls->push_back(gameObject().name() + ".up"); }
};

constexpr Vec2 kCentre{540, 960};

struct ColliderTapsTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> calls;

    ColliderTapsTest() {
        // Create is given no engine, yet engine.world() finds the object later, so an engine must
        // already exist. The member is built before this body runs.
        GameObject* cam = GameObject::Create("camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    }
    // Targets share x and y and differ only in depth, so a press at kCentre has them all on its
    // ray. The collider is returned so that a test can switch off or destroy its object mid-press.
    BoxCollider& MakeTarget(const std::string& name, float z, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().localPosition = {0, 0, z};
        go->AddComponent<MouseRecorder>(&calls);
        auto& box = go->AddComponent<BoxCollider>();
        box.isTrigger = trigger;
        return box;
    }
};

using V = std::vector<std::string>;

TEST_F(ColliderTapsTest, NearestColliderGetsDownThenDragWhileHeldThenUpWherever) {
    // The far target is made first, so creation order cannot explain why the near one wins.
    MakeTarget("far", 20);
    MakeTarget("near", 10);

    Press(engine, kCentre);
    // Press has already delivered the down, so these two held frames account for the two drags.
    engine.Step(2);
    Release(engine, {0, 0});  // released off the object: it still hears the release
    engine.Step();
    EXPECT_EQ(calls, (V{"near.down", "near.drag", "near.drag", "near.up"}));
}

TEST_F(ColliderTapsTest, TriggersArePressedOnlyWhenNothingSolidIsOnTheRay) {
    // The trigger is nearer, at 5 against 10, and still loses: solid colliders are preferred
    // before distance matters.
    MakeTarget("volume", 5, /*trigger=*/true);
    BoxCollider& wall = MakeTarget("wall", 10);

    Tap(engine, kCentre);
    EXPECT_EQ(calls, (V{"wall.down", "wall.up"}));

    calls.clear();
    wall.gameObject().SetActive(false);
    Tap(engine, kCentre);
    EXPECT_EQ(calls, (V{"volume.down", "volume.up"}));
}

TEST_F(ColliderTapsTest, PressOnAButtonDoesNotReachTheColliderBehindIt) {
    MakeTarget("desk", 10);
    GameObject* canvas = MakeCanvas("canvas");
    int clicks = 0;
    // The button spans 440 to 640 across and 860 to 1060 down, so kCentre is in its middle.
    // Counting the click proves the tap landed, without which an empty calls would mean little.
    MakeButton("ok", canvas, {440, 860, 200, 200}, clicks);

    Tap(engine, kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ColliderTapsTest, PressOnEmptyOrPassThroughInterfaceReachesTheCollider) {
    MakeTarget("desk", 10);
    GameObject* canvas = MakeCanvas("canvas");
    // This image ends at 100 on both axes, well away from the tap.
    MakeImage("corner", canvas, {0, 0, 100, 100});
    GameObject* hint = MakeBox("hint", canvas, {440, 860, 200, 200});
    // The hint does lie under the tap and has an image, so only this flag lets the press through.
    hint->AddComponent<CanvasGroup>().blocksRaycasts = false;
    hint->AddComponent<Image>();

    Tap(engine, kCentre);
    EXPECT_EQ(calls, (V{"desk.down", "desk.up"}));
    EXPECT_FALSE(engine.events().pointerOverUi());
}

TEST_F(ColliderTapsTest, DestroyedOrDeactivatedTargetHearsNothingMore) {
    BoxCollider& box = MakeTarget("box", 10);
    Press(engine, kCentre);
    // The down was heard before this point; after it, neither the held frame nor the release may
    // add a call.
    box.gameObject().SetActive(false);
    engine.Step();
    Release(engine, kCentre);
    EXPECT_EQ(calls, (V{"box.down"}));

    calls.clear();
    box.gameObject().SetActive(true);
    Press(engine, kCentre);
    // Treat box as dead from here on. The steps run held frames with the pressed target gone.
    Destroy(box.gameObject());
    engine.Step(2);
    Release(engine, kCentre);
    EXPECT_EQ(calls, (V{"box.down"}));
}

TEST_F(ColliderTapsTest, WithoutAMainCameraNothingIsPressed) {
    MakeTarget("box", 10);
    // The camera itself stays in the world, so this shows it is chosen by its tag.
    engine.world().Find("camera")->SetTag("Untagged");
    Tap(engine, kCentre);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
