// UI_Scaler: the panel's anchors follow the screen's safe area.
#include "ui/ui_scaler.h"

#include <gtest/gtest.h>

#include "platform/core/rect_transform.h"
#include "platform/engine.h"

namespace verdict {
namespace {

// Checks how a panel's anchors are derived from the screen size and safe area. A test that needs a
// particular screen sets the screenArea hook before calling MakePanel, since the anchors are read
// straight afterwards without an engine step.
struct UIScalerTest : ::testing::Test {
    engine::Engine engine;
    // The hook is static and would otherwise carry over into the next test.
    void TearDown() override { UI_Scaler::screenArea = nullptr; }
    engine::RectTransform& MakePanel() {
        engine::GameObject* go = engine::GameObject::CreateUI("Panel");
        go->AddComponent<UI_Scaler>();
        return *go->rectTransform();
    }
};

TEST_F(UIScalerTest, OnTheDesktopThePanelCoversTheWholeScreen) {
    auto& rect = MakePanel();
    EXPECT_EQ(rect.anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax, (engine::Vec2{1, 1}));
}

TEST_F(UIScalerTest, ACutOutMovesTheAnchorsInsideTheSafeArea) {
    // The safe area starts at 60 and is 2220 high, so it ends at 2280, giving vertical anchors of
    // 0.025 and 0.95.
    UI_Scaler::screenArea = [] { return UI_Scaler::ScreenArea{{1080, 2400}, {0, 60, 1080, 2220}}; };
    auto& rect = MakePanel();
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 60.f / 2400.f);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 2280.f / 2400.f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 1.f);
}

TEST_F(UIScalerTest, AScreenWithoutSizeLeavesTheAnchorsAlone) {
    // Dividing by a zero size would give no usable anchors, so the panel keeps its initial 0.5.
    UI_Scaler::screenArea = [] { return UI_Scaler::ScreenArea{{0, 0}, {0, 0, 0, 0}}; };
    auto& rect = MakePanel();
    EXPECT_EQ(rect.anchorMin, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rect.anchorMax, (engine::Vec2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace verdict
