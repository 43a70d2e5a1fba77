// Screen rectangles and visibility of interface elements and 3D objects, as the driver sees them.
#include "platform/ui/screen_query.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_builders.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct ScreenQueryTest : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;

    // The tag is what makes it the main camera. With a field of view of 90 degrees the view at
    // depth d is 2 * d units tall, which keeps the expected sizes easy to work out.
    void MakeMainCamera() {
        GameObject* go = GameObject::Create("camera");
        go->SetTag("MainCamera");
        camera = &go->AddComponent<Camera>();
        camera->fieldOfView = 90;
    }
    // With the default edge of 2 the faces lie one unit from the centre, so a cube at z = 10 has
    // its near face at depth 9.
    GameObject* MakeCube(Vec3 at, float edge = 2) {
        GameObject* go = GameObject::Create("cube");
        go->transform().localPosition = at;
        go->AddComponent<MeshRenderer>().size = {edge, edge, edge};
        return go;
    }
};

// Takes one reason for being invisible at a time and undoes it before the next, so a failing check
// points to its cause. An alpha of 0.005 already counts as unseen, so the limit lies above zero.
TEST_F(ScreenQueryTest, InterfaceElementIsVisibleWhenDrawnOnScreenWithSomeAlpha) {
    GameObject* canvas = MakeCanvas("canvas");
    Image& image = MakeImage("image", canvas, {100, 200, 300, 400});
    EXPECT_EQ(ScreenRectOf(image.gameObject()), (Rect{100, 200, 300, 400}));
    EXPECT_TRUE(IsVisibleOnScreen(image.gameObject()));

    image.color.a = 0.005f;
    EXPECT_FALSE(IsVisibleOnScreen(image.gameObject()));
    image.color.a = 1;
    canvas->AddComponent<CanvasGroup>().alpha = 0;
    EXPECT_FALSE(IsVisibleOnScreen(image.gameObject()));
    canvas->GetComponent<CanvasGroup>()->alpha = 1;

    // x = 2000 lies beyond the screen width of 1080, so no part of the image is left on it.
    image.rectTransform()->anchoredPosition = {2000, 200};
    EXPECT_FALSE(IsVisibleOnScreen(image.gameObject())) << "off screen";
    image.rectTransform()->anchoredPosition = {100, 200};
    canvas->SetActive(false);
    EXPECT_FALSE(IsVisibleOnScreen(image.gameObject()));
    canvas->SetActive(true);
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(IsVisibleOnScreen(image.gameObject())) << "not drawn without a canvas";
}

// A bare panel shows nothing by itself. It counts as visible as long as a graphic below it is
// drawn, and stops when that one is disabled.
TEST_F(ScreenQueryTest, ElementWithoutAGraphicIsVisibleThroughTheGraphicsBelowIt) {
    GameObject* canvas = MakeCanvas("canvas");
    GameObject* panel = MakeBox("panel", canvas, {0, 0, 500, 500});
    EXPECT_FALSE(IsVisibleOnScreen(*panel));
    Image& child = MakeImage("child", panel, {0, 0, 10, 10});
    EXPECT_TRUE(IsVisibleOnScreen(*panel));
    child.SetEnabled(false);
    EXPECT_FALSE(IsVisibleOnScreen(*panel));
}

// Without a main camera there is no way to project the cube, so the rectangle is empty and the
// cube isn't visible. This part has to run before MakeMainCamera.
TEST_F(ScreenQueryTest, WorldObjectIsMeasuredThroughTheMainCamera) {
    GameObject* cube = MakeCube({0, 0, 10});
    EXPECT_FALSE(ScreenRectOf(*cube)) << "no main camera";
    EXPECT_FALSE(IsVisibleOnScreen(*cube));

    MakeMainCamera();
    auto rect = ScreenRectOf(*cube);
    ASSERT_TRUE(rect);
    // The near face at depth 9 spans y in [-1, 1] of the 18-unit-tall view: 1920 · 2/18.
    EXPECT_NEAR(rect->h, 1920.f * 2 / 18, 0.5f);
    EXPECT_NEAR(rect->Center().x, 540, 0.5f);
    EXPECT_NEAR(rect->Center().y, 960, 0.5f);
    EXPECT_TRUE(IsVisibleOnScreen(*cube));

    // Alpha counts for meshes as it does for graphics, even with the cube in the middle of the
    // screen.
    cube->GetComponent<MeshRenderer>()->color.a = 0;
    EXPECT_FALSE(IsVisibleOnScreen(*cube));
}

// Tells two cases apart: behind the camera there is no rectangle at all, while the cube at x = 100
// has one that misses the screen. At depth 9 the view reaches only about 9 * 1080 / 1920 = 5 units
// to the side.
TEST_F(ScreenQueryTest, WorldObjectBehindTheCameraOrOffScreenIsNotVisible) {
    MakeMainCamera();
    GameObject* behind = MakeCube({0, 0, -10});
    EXPECT_FALSE(ScreenRectOf(*behind));
    EXPECT_FALSE(IsVisibleOnScreen(*behind));
    GameObject* aside = MakeCube({100, 0, 10});
    EXPECT_TRUE(ScreenRectOf(*aside));
    EXPECT_FALSE(IsVisibleOnScreen(*aside));
}

// An enabled collider is enough for an object to count as visible, since an unseen zone can still
// be tapped. Disabling it leaves the object with nothing to show.
TEST_F(ScreenQueryTest, ColliderWithoutRendererCountsAsVisibleTapTarget) {
    MakeMainCamera();
    GameObject* zone = GameObject::Create("zone");
    zone->transform().localPosition = {0, 0, 10};
    BoxCollider& box = zone->AddComponent<BoxCollider>();
    EXPECT_TRUE(IsVisibleOnScreen(*zone));
    box.SetEnabled(false);
    EXPECT_FALSE(IsVisibleOnScreen(*zone));

    // The root has neither renderer nor collider and is measured through the cube below it, as a
    // character made of parts would be.
    GameObject* root = GameObject::Create("character");
    GameObject* body = MakeCube({0, 0, 10});
    body->transform().SetParent(&root->transform());
    EXPECT_TRUE(ScreenRectOf(*root));
    EXPECT_TRUE(IsVisibleOnScreen(*root));
}

}  // namespace
