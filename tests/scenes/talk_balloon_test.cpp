// The shared speech balloon: turned to the camera it stays square to the view, its text lies
// inside it and its tail is over the speaker's head, however the speaker stands.
#include "scenes/talk_balloon.h"

#include <gtest/gtest.h>

#include "platform/core/rect_transform.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/screen_query.h"
#include "scenes/pretrial_scene_kit.h"

namespace verdict::testing {
namespace {

// Sets up a camera and an empty phase root, hangs a balloon on a speaker and compares the two on
// screen. World points go through Screen and the balloon through ScreenRectOf, so both can be held
// against the text's canvas rectangle. The engine is a member, so it exists before SetUp creates
// the first object.
struct TalkBalloonTest : ::testing::Test {
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;

    void SetUp() override {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().localPosition = {0, 1.5f, -2};
        camera = &cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        root = engine::GameObject::Create("Phase");
    }
    engine::Vec2 Screen(engine::Vec3 world) {
        const engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(TalkBalloonTest, ABalloonTurnedToTheCameraHoldsItsTextAboveItsSpeakerHoweverTheyStand) {
    // The second pass is the counter-check: a balloon that turns with its speaker must fail to
    // hold the text, which shows that the measurement can tell the difference.
    for (bool faceCamera : {true, false}) {
        SCOPED_TRACE(faceCamera ? "facing the camera" : "turned with the speaker");
        // Standing off-centre and turned by 55 degrees, the speaker gives the balloon no chance to
        // line up by symmetry.
        auto* speaker = pretrial_kit::Node("Speaker", root, {0.6f, 0, 2.5f}, {0, 55, 0});
        const TalkBalloon balloon = MakeTalkBalloon(*root, {.textName = "Words",
                                                            .parent = speaker,
                                                            .position = {0, 2.2f, 0},
                                                            .faceCamera = faceCamera,
                                                            .size = {1.6f, 0.8f},
                                                            .textWidth = 1.4f});
        balloon.text->text = "Order in the court";
        engine.Step(2);

        const auto shape = engine::ScreenRectOf(*balloon.balloon);
        ASSERT_TRUE(shape.has_value());
        const engine::Rect text = balloon.text->rectTransform()->CanvasRect();
        // One pixel of slack on every side: a balloon from 400 to 700 accepts text from 399 to
        // 701.
        const bool inside = text.x >= shape->x - 1 && text.x + text.w <= shape->x + shape->w + 1 &&
                            text.y >= shape->y - 1 && text.y + text.h <= shape->y + shape->h + 1;
        EXPECT_EQ(inside, faceCamera)
            << "text " << text.x << "," << text.w << " balloon " << shape->x << "," << shape->w;
        if (faceCamera) {
            const engine::Vec2 head = Screen(speaker->transform().TransformPoint({0, 1.75f, 0}));
            EXPECT_NEAR(shape->x + shape->w / 2, head.x, 2) << "the tail is over the speaker";
            // Screen y grows upwards and shape->y is the lower edge, so the whole balloon is above
            // the head.
            EXPECT_GT(shape->y, head.y) << "the balloon is above the head";
        }
        engine::Destroy(speaker);
        // The text does not go with the speaker, so its parent is destroyed separately; the step
        // then finishes the frame before the next pass builds its own pair.
        engine::Destroy(balloon.text->transform().parent()->gameObject());
        engine.Step();
    }
}

}  // namespace
}  // namespace verdict::testing
