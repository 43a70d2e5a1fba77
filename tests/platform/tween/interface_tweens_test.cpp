// Tweens of widgets and of any component's float field: fades under canvas groups, colour,
// fill amount, slider value, layout position, a camera's field of view, and the typewriter.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

using namespace engine;

namespace {

// Stands in for the render module's camera: all the tween needs is the field.
struct FakeCamera : Component {
    float fieldOfView = 60;  // degrees
};

struct InterfaceTweenTest : ::testing::Test {
    // Declared first so that it is constructed before the objects below, whose initialisers run in
    // declaration order.
    Engine engine;
    GameObject* panel = GameObject::CreateUI("panel");
    // The icon is a child of the panel, so a CanvasGroup on the panel also acts on graphics on the
    // icon.
    GameObject* icon = GameObject::CreateUI("icon", &panel->transform());
};

TEST_F(InterfaceTweenTest, GraphicAndCanvasGroupFadesMultiply) {
    auto& group = panel->AddComponent<CanvasGroup>();
    auto& image = icon->AddComponent<Image>();
    DoFade(group, 0.5f, 0.5f);
    DoFade(image, 0.5f, 1.f);
    engine.Step(60);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    // 0.5 of the image times 0.5 of the group gives 0.25. The image's own alpha stays 0.5, so the
    // group's fade is not written into its colour.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.25f);
}

TEST_F(InterfaceTweenTest, ColourLayoutAndFillEndOnTheirValuesAndFillStaysInRange) {
    auto& image = icon->AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillAmount = 0;
    DoColor(image, Color{1, 0, 0, 0.5f}, 0.5f);
    DoAnchorPos(*icon->rectTransform(), {120, -40}, 0.5f);
    float highest = 0;
    // OutBack passes 1 on its way, so the highest fill is recorded at every update; the end value
    // alone would not show an excursion.
    DoFillAmount(image, 1.f, 1.f).SetEase(Ease::OutBack).OnUpdate([&] {
        highest = std::max(highest, image.fillAmount);
    });
    engine.Step(60);
    // Compared exactly, because the last step must leave the target itself and not a value rounded
    // close to it.
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(icon->rectTransform()->anchoredPosition, (Vec2{120, -40}));
    EXPECT_EQ(image.fillAmount, 1.f);
    EXPECT_LE(highest, 1.f);  // the ease overshoots; the fill does not
}

TEST_F(InterfaceTweenTest, SliderTweenNotifiesEveryChangeAndEndsOnTheValue) {
    auto& slider = icon->AddComponent<Slider>();
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    int notified = 0;
    float last = -1;
    slider.onValueChanged.AddListener([&](float v) {
        ++notified;
        last = v;
    });
    DoValue(slider, 100.f, 1.f).SetEase(Ease::Linear);
    engine.Step(60);
    EXPECT_EQ(slider.value(), 100.f);
    EXPECT_EQ(last, 100.f);
    // The slider moves 100 / 60 = 1.67 a frame, so its whole-number value changes from each frame
    // to the next and gives about one notification per frame. The bounds leave room for one fewer
    // than 60.
    EXPECT_GE(notified, 59);
    EXPECT_LE(notified, 60);
}

TEST_F(InterfaceTweenTest, FieldOfViewTweensAnyCameraLikeComponentAndDiesWithIt) {
    auto& camera = panel->AddComponent<FakeCamera>();
    Tween zoom = DoFieldOfView(camera, 30.f, 1.f).SetEase(Ease::Linear);
    engine.Step(30);
    // Half of the way from 60 down to 30 degrees.
    EXPECT_NEAR(camera.fieldOfView, 45.f, 1e-4);
    engine.Step(30);
    EXPECT_EQ(camera.fieldOfView, 30.f);
    EXPECT_FALSE(zoom.IsActive());

    Tween again = DoFieldOfView(camera, 90.f, 1.f);
    engine.Step(5);
    // Destroyed 5 frames into a 60-frame tween. The tween must end with the component, since
    // another write would go to a field that no longer exists.
    Destroy(panel);
    engine.Step(1);
    EXPECT_FALSE(again.IsActive());
}

// The reference is bound while the fixture is constructed, which works because the base class has
// already created the icon.
struct TypewriterTest : InterfaceTweenTest {
    Text& text = icon->AddComponent<Text>();
};

TEST_F(TypewriterTest, CountsOnlyVisibleCharactersAndNeverCutsATag) {
    text.text = "old";
    Tween typing = DoText(text, "<color=#ff0000>Hi</color> there", 1.f).SetEase(Ease::Linear);
    EXPECT_EQ(text.text, "old");  // the text changes when typing starts
    engine.Step(1);
    // The first step puts in the whole string, tags included. From then on typing just raises
    // maxVisibleCharacters, so a tag is at no time half present.
    EXPECT_EQ(text.text, "<color=#ff0000>Hi</color> there");
    EXPECT_EQ(text.VisibleLength(), 8);
    engine.Step(29);
    // Half of the 8 visible characters; the tags do not count.
    EXPECT_EQ(text.maxVisibleCharacters, 4);
    EXPECT_EQ(text.VisibleText(), "Hi t");
    engine.Step(30);
    EXPECT_FALSE(typing.IsActive());
    // -1 lifts the limit, so text assigned later is not cut at the old length.
    EXPECT_EQ(text.maxVisibleCharacters, -1);
    EXPECT_EQ(text.VisibleText(), "Hi there");
}

TEST_F(TypewriterTest, EveryStepShowsAPrefixOfTheVisibleTextWithWholeCharacters) {
    const std::string full = "<b>Grüße</b>, <size=40>juge</size> ✓";
    DoText(text, full, 0.5f);
    std::string shown;
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        std::string now = text.VisibleText();
        EXPECT_TRUE(std::string("Grüße, juge ✓").starts_with(now)) << now;
        // Sizes are in bytes, which is enough here: of two prefixes of one string, the longer has
        // more bytes.
        EXPECT_GE(now.size(), shown.size());
        shown = now;
    }
    EXPECT_EQ(shown, "Grüße, juge ✓");
}

TEST_F(TypewriterTest, TypingOnFromTheShownTextKeepsWhatWasShownAndKillOrCompleteDecideTheRest) {
    text.text = "Dear ";
    Tween typing = DoText(text, "Dear Sir and Madam", 1.f).SetEase(Ease::Linear);
    engine.Step(1);
    // The 5 characters already shown are the starting point. Typing from nothing would show none
    // yet, as 18 / 60 is below one.
    EXPECT_GE(text.maxVisibleCharacters, 5);
    engine.Step(23);
    // Kill leaves the limit where it stands, 10 characters, while Complete below jumps to the end
    // and lifts it.
    typing.Kill();
    EXPECT_EQ(text.VisibleText(), "Dear Sir a");  // 0.4 s in: 5 + 0.4 * 13 characters
    Tween rest = DoText(text, "Dear Sir and Madam", 1.f);
    engine.Step(1);
    rest.Complete();
    EXPECT_EQ(text.maxVisibleCharacters, -1);
}

}  // namespace
