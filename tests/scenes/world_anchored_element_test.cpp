// Writing laid on a sheet in the world: its box covers the sheet's width, and no more than the
// stretch of the sheet it may use, however steeply the view looks along the sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/ui_kit.h"

namespace verdict {
namespace {

using engine::Vec3;

struct WorldAnchoredElementTest : ::testing::Test {
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::GameObject* sheet = nullptr;
    engine::GameObject* box = nullptr;  // 200 x 200 canvas px
    pretrial_kit::WorldAnchoredElement* anchor = nullptr;

    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        camera = &go->AddComponent<engine::Camera>();
        camera->fieldOfView = 90;  // at depth 10 the canvas is 11.25 units wide: 96 px a unit
        sheet = engine::GameObject::Create("Sheet");
        sheet->transform().localPosition = {0, 0, 10};
        auto* canvas = ui_kit::MakeCanvas("Canvas", 0);
        box = ui_kit::MakeElement("Box", canvas, ui_kit::Place::Center({0, 0}, {200, 200}));
        anchor = &box->AddComponent<pretrial_kit::WorldAnchoredElement>();
        anchor->target = &sheet->transform();
        anchor->worldWidth = 2;
    }
    // The sheet's length (its forward axis) turned `degrees` from pointing up the screen to
    // pointing away from the camera.
    float ScaleWith(float worldHeight, float degrees) {
        sheet->transform().localRotation = engine::Quat::Euler({-90 + degrees, 0, 0});
        anchor->worldHeight = worldHeight;
        anchor->Place();
        return box->rectTransform()->localScale.x;
    }
};

TEST_F(WorldAnchoredElementTest, TheBoxCoversTheSheetsWidthUnlessItsStretchOfTheSheetIsShorter) {
    struct Case {
        float worldHeight, degrees, scale;
    };
    const Case cases[] = {
        {0, 0, 0.96f},     // no limit: 2 units across are 192 px
        {4, 0, 0.96f},     // the stretch is longer than the box is tall at that width
        {1, 0, 0.48f},     // 1 unit up the screen is 96 px
        {1, 60, 0.2209f},  // seen at a slant: half a unit up the screen, a little further away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.worldHeight << ", turned " << c.degrees);
        EXPECT_NEAR(ScaleWith(c.worldHeight, c.degrees), c.scale, 0.002f);
    }
}

}  // namespace
}  // namespace verdict
