// The court's failure screen drawn as the player sees it: its panel hides whatever is behind it,
// so its title and button read the same over any courtroom.
#include <gtest/gtest.h>

#include "courtroom/court_fixture.h"
#include "platform/sdl/offscreen_canvas.h"
#include "scenes/ui_kit.h"

namespace verdict::testing {
namespace {

struct CourtFailScreenTest : CourtFixture {
    engine::sdl::OffscreenCanvas canvas{540, 960};

    engine::sdl::PixelImage Draw() {
        canvas.Render(engine.world());
        return canvas.Pixels();
    }
};

TEST_F(CourtFailScreenTest, ThePanelHidesTheCourtroomBehindIt) {
    BuildPastTheIntro();
    court->LevelFailed();
    engine.Step(2);
    auto* panel = court->failUI->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect box = canvas.letterbox().ToPixels(panel->gameObject().rectTransform()->CanvasRect());

    const engine::sdl::PixelImage plain = Draw();
    // A loud backdrop right under the failure screen, over everything else of the court.
    auto* backdrop = ui_kit::MakeCanvas("Backdrop", 14);
    ui_kit::MakeImage("Red", backdrop, ui_kit::Place::Fill(), {1, 0, 0, 1});
    engine.Step();
    const engine::sdl::PixelImage loud = Draw();

    int differing = 0, total = 0;
    for (int y = int(box.y) + 2; y < int(box.y + box.h) - 2; ++y)
        for (int x = int(box.x) + 2; x < int(box.x + box.w) - 2; ++x, ++total)
            differing += plain.Raw(x, y) != loud.Raw(x, y);
    ASSERT_GT(total, 0);
    EXPECT_EQ(differing, 0) << "of " << total << " pixels of the panel";
    // Around the panel the court is dimmed, not hidden.
    EXPECT_NE(plain.Raw(5, 5), loud.Raw(5, 5));
}

}  // namespace
}  // namespace verdict::testing
