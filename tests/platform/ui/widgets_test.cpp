// Widget rules that depend on the hierarchy (canvas groups above a graphic or a button) and the
// slider's value rules.
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"

using namespace engine;

namespace {

// The engine is declared first, so it is constructed before the three CreateUI calls that follow.
// Members initialise in declaration order, which also lets middle and leaf name a parent that
// already exists.
struct WidgetsTest : ::testing::Test {
    Engine engine;
    GameObject* root = GameObject::CreateUI("root");
    GameObject* middle = GameObject::CreateUI("middle", &root->transform());
    GameObject* leaf = GameObject::CreateUI("leaf", &middle->transform());
};

TEST_F(WidgetsTest, EveryEnabledCanvasGroupAboveFadesAndLocksWhatIsBelow) {
    auto& image = leaf->AddComponent<Image>();
    auto& button = leaf->AddComponent<Button>();
    image.color.a = 0.8f;
    auto& outer = root->AddComponent<CanvasGroup>();
    auto& inner = middle->AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    // The graphic's own alpha is multiplied by both groups above it: 0.8 * 0.5 * 0.5 = 0.2. With
    // the outer group disabled further down, 0.8 * 0.5 = 0.4 remains.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.2f);
    EXPECT_TRUE(button.IsInteractable());

    outer.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    outer.SetEnabled(false);  // a disabled group has no say
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.4f);
    EXPECT_TRUE(button.IsInteractable());
    button.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(image.rectTransform(), leaf->rectTransform());
}

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnlyRealChanges) {
    auto& slider = leaf->AddComponent<Slider>();
    auto* fill = GameObject::CreateUI("fill", &leaf->transform())->rectTransform();
    slider.fillRect = fill;
    slider.minValue = 10;
    slider.maxValue = 20;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider.SetValue(15);
    slider.SetValue(15);
    slider.SetValue(99);
    EXPECT_EQ(slider.value(), 20.f);
    slider.SetValueWithoutNotify(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25. The fill's right anchor must follow even though this setter
    // leaves the listeners out.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    slider.wholeNumbers = true;
    slider.SetValue(13.6f);
    EXPECT_EQ(slider.value(), 14.f);
    slider.SetValue(std::nanf(""));  // refused, with a warning
    EXPECT_EQ(slider.value(), 14.f);
    // The repeated 15 adds no entry, 99 is heard as the clamped 20, 12.5 was set silently, 13.6 is
    // heard as the rounded 14, and the refused NaN adds nothing.
    EXPECT_EQ(heard, (std::vector<float>{15, 20, 14}));

    // An empty range would make the fraction divide by zero, so it has to read as 0.
    slider.minValue = slider.maxValue = 5;
    EXPECT_EQ(slider.normalizedValue(), 0.f);
}

}  // namespace
