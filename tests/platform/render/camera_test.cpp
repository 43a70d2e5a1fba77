// Camera projection: rays through canvas points and world points onto the canvas agree with
// each other and with the camera's pose; the main camera is found by tag.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace engine;

namespace {

// Places cameras in a real engine and checks projection in both directions, then how a main camera
// is chosen and in which order cameras are listed. The canvas is 1080 by 1920 with its centre at
// (540, 960), and the projection tests depend on those numbers. Screen points carry depth in z,
// which lets WorldToScreenPoint feed ScreenToWorldPoint. The selection tests change tags, enabled
// flags and activity on several cameras and ask again after each change.
constexpr float kTol = 1e-3f;

void ExpectNear(Vec3 a, Vec3 b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraTest : ::testing::Test {
    Engine engine;
    // The camera is left untagged, so it can't become the main one until a test tags its object.
    Camera& MakeCamera(Vec3 position, Vec3 euler, float fov = 60) {
        GameObject* go = GameObject::Create("cam");
        go->transform().localPosition = position;
        go->transform().SetLocalEulerAngles(euler);
        Camera& c = go->AddComponent<Camera>();
        c.fieldOfView = fov;
        return c;
    }
};

struct Pose {
    Vec3 position;
    Vec3 euler;
    float fov;
};

// The first pose is neutral; the others combine offset, turns and a different field of view, so an
// error in the order of rotations can't cancel out.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, 60},
    {{3, 2, -5}, {20, 45, 0}, 40},
    {{-1, 4, 7}, {-35, 200, 10}, 90},
};

TEST_F(CameraTest, RayThroughTheScreenCentreFollowsTheCameraForward) {
    for (const Pose& p : kPoses) {
        Camera& cam = MakeCamera(p.position, p.euler, p.fov);
        Ray ray = cam.ScreenPointToRay({540, 960});
        ExpectNear(ray.direction, cam.transform().forward());
        // The ray starts on the near plane, not at the camera itself.
        ExpectNear(ray.origin, p.position + cam.transform().forward() * cam.nearClip);
    }
}

TEST_F(CameraTest, WorldToScreenPointInvertsScreenPointToRay) {
    const Vec2 points[] = {{0, 0}, {1080, 1920}, {270, 1500}, {1000, 40}, {540, 960}};
    for (const Pose& p : kPoses) {
        Camera& cam = MakeCamera(p.position, p.euler, p.fov);
        for (Vec2 s : points) {
            Ray ray = cam.ScreenPointToRay(s);
            // Distance 0 is the ray's origin on the near plane, the closest depth tested.
            for (float d : {0.f, 1.f, 25.f}) {
                Vec3 back = cam.WorldToScreenPoint(ray.GetPoint(d));
                EXPECT_NEAR(back.x, s.x, 0.05f);
                EXPECT_NEAR(back.y, s.y, 0.05f);
                // Closes the loop: back holds pixels in x and y and depth in z, enough to recover
                // the world point.
                ExpectNear(cam.ScreenToWorldPoint(back), ray.GetPoint(d), 1e-2f);
            }
        }
    }
}

TEST_F(CameraTest, ProjectionKeepsRightUpAndTheVerticalFieldOfView) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90);
    // At depth 10 a vertical fov of 90° spans y in [-10, 10]; the width follows the 9:16 aspect.
    Vec3 top = cam.WorldToScreenPoint({0, 10, 10});
    // Canvas y grows upwards, so the upper edge of the view is 1920 and not 0.
    EXPECT_NEAR(top.y, 1920, 0.1f);
    EXPECT_NEAR(top.x, 540, 0.1f);
    EXPECT_NEAR(top.z, 10, kTol);
    // The half width at depth 10 is 10 · 1080/1920 = 5.625, which must land on the right edge.
    Vec3 right = cam.WorldToScreenPoint({10 * 1080.f / 1920.f, 0, 10});
    EXPECT_NEAR(right.x, 1080, 0.1f);
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera has negative depth";

    // Turned 90° about Y the camera looks down +X: a point on +X is dead ahead.
    cam.transform().SetLocalEulerAngles({0, 90, 0});
    Vec3 ahead = cam.WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(ahead.x, 540, 0.1f);
    EXPECT_NEAR(ahead.y, 960, 0.1f);
    EXPECT_NEAR(ahead.z, 5, kTol);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    // Created first, so choosing by creation order without looking at the tag would return this
    // one.
    MakeCamera({}, {});  // untagged
    Camera& disabled = MakeCamera({}, {});
    Camera& inactive = MakeCamera({}, {});
    Camera& first = MakeCamera({}, {});
    Camera& second = MakeCamera({}, {});
    for (Camera* c : {&disabled, &inactive, &first, &second}) c->gameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);

    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // The first camera is still disabled, so losing this tag leaves no candidate and the result is
    // null.
    second.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderThenCreationOrder) {
    Camera& a = MakeCamera({}, {});
    Camera& b = MakeCamera({}, {});
    Camera& c = MakeCamera({}, {});
    a.depth = 2;
    b.depth = -1;
    c.depth = 2;
    // The lowest depth comes first. The two cameras at depth 2 keep their creation order, which an
    // unstable sort would not guarantee.
    EXPECT_EQ(Camera::AllInDrawOrder(), (std::vector<Camera*>{&b, &a, &c}));
}

TEST_F(CameraTest, CamerasKeepTheirCreationOrderWhenEnabledAgainOrDestroyed) {
    Camera& a = MakeCamera({}, {});
    Camera& b = MakeCamera({}, {});
    Camera& c = MakeCamera({}, {});
    for (Camera* cam : {&a, &b, &c}) cam->gameObject().SetTag("MainCamera");
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &c);
    // They come back in reverse, b before a. Appending a camera to a list whenever it is enabled
    // would make b the main one.
    b.gameObject().SetActive(true);
    a.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &a);
    EXPECT_EQ(Camera::AllInDrawOrder(), (std::vector<Camera*>{&a, &b, &c}));
    Destroy(&a.gameObject());
    // Destroy takes effect over a step, so the lists are checked after it.
    engine.Step();
    EXPECT_EQ(Camera::main(), &b);
    EXPECT_EQ(Camera::AllInDrawOrder(), (std::vector<Camera*>{&b, &c}));
}

}  // namespace
