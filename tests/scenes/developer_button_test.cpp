// The developer build's DEV button as the screen shows it: on the top bar's bare background, so it
// hides nothing of the bar (settings, day, dots, gems) nor of any scene below the bar.
#include <gtest/gtest.h>

#include "flow/developer_menu.h"
#include "platform/sdl/offscreen_canvas.h"
#include "scenes/developer_prefab.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

struct DeveloperButtonTest : HudCaseFixture {
    engine::sdl::OffscreenCanvas canvas{540, 960};
    void TearDown() override {
        DeveloperMenu::buttonShown = false;
        HudCaseFixture::TearDown();
    }
};

TEST_F(DeveloperButtonTest, ItSitsOnTheBareTopBarAndHidesNothing) {
    DeveloperMenu::buttonShown = true;
    engine::GameObject* developer = BuildDeveloperMenu();
    ui->LoadDayUI();  // a case scene's bar: the day text, the dots and the end symbol
    prefs->SetInt(prefs::kTotalLevelIndex, 998);  // the widest day text a player reaches
    ui->LoadDayUI();
    engine.Step(2);
    auto* button = developer->transform().Find("DeveloperButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeInHierarchy());
    const engine::Rect rect = button->gameObject().rectTransform()->CanvasRect();
    const engine::Rect bar = Find("SafeArea/TopBar")->rectTransform()->CanvasRect();
    EXPECT_GE(rect.x, bar.x);
    EXPECT_GE(rect.y, bar.y);
    EXPECT_LE(rect.x + rect.w, bar.x + bar.w);
    EXPECT_LE(rect.y + rect.h, bar.y + bar.h);

    // Without the button, what it covers is one plain colour: the bar's background.
    button->gameObject().SetActive(false);
    engine.Step();
    canvas.Render(engine.world());
    const engine::sdl::PixelImage image = canvas.Pixels();
    const engine::Rect px = canvas.letterbox().ToPixels(rect);
    const uint32_t background = image.Raw(int(px.x), int(px.y));
    int other = 0;
    for (int y = int(px.y) - 2; y < int(px.y + px.h) + 2; ++y)
        for (int x = int(px.x) - 2; x < int(px.x + px.w) + 2; ++x) other += image.Raw(x, y) != background;
    EXPECT_EQ(other, 0) << "pixels of the bar's content under the DEV button";
}

}  // namespace
}  // namespace verdict::testing
