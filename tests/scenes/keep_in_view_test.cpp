// A balloon that the view cuts at the canvas edge slides in; one the view does not show stays put.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "scenes/pretrial_scene_kit.h"

namespace verdict {
namespace {

using engine::Vec3;

struct KeepInViewTest : ::testing::Test {
    engine::Engine engine;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        camera = &go->AddComponent<engine::Camera>();
        camera->fieldOfView = 90;  // at depth 10 the canvas is 11.25 units wide
    }
    engine::GameObject* Balloon(float x) {
        engine::GameObject* go = engine::GameObject::Create("Balloon");
        go->transform().localPosition = {x, 0, 10};
        go->AddComponent<pretrial_kit::KeepInView>().size = {2, 1};
        return go;
    }
    // Canvas x of the balloon's left and right edges.
    std::pair<float, float> Edges(engine::GameObject* balloon) {
        const float a = camera->WorldToScreenPoint(balloon->transform().TransformPoint({-1, 0, 0})).x;
        const float b = camera->WorldToScreenPoint(balloon->transform().TransformPoint({1, 0, 0})).x;
        return {std::min(a, b), std::max(a, b)};
    }
};

TEST_F(KeepInViewTest, ACutBalloonSlidesInsideTheMarginAndGoesBackWhenTheViewAllows) {
    engine::GameObject* cut = Balloon(5);     // its outer edge at 6, past the canvas edge at 5.6
    engine::GameObject* away = Balloon(9);    // wholly outside the view
    engine::GameObject* whole = Balloon(-1);  // inside
    engine.Step();
    auto [left, right] = Edges(cut);
    EXPECT_GE(left, 24 - 0.5f);
    EXPECT_LE(right, 1080 - 24 + 0.5f);
    EXPECT_NEAR(right - left, 1080 / 11.25f * 2, 2);  // slid, not squeezed
    EXPECT_TRUE(left < 25 || right > 1055) << "moved only as far as needed";
    EXPECT_FLOAT_EQ(away->transform().localPosition.x, 9);
    EXPECT_FLOAT_EQ(whole->transform().localPosition.x, -1);

    camera->transform().localPosition = {3, 0, 0};  // the view turns to show it whole
    engine.Step();
    EXPECT_FLOAT_EQ(cut->transform().localPosition.x, 5);
}

}  // namespace
}  // namespace verdict
