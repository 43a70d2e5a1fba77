// The interface over the scene: images keep or cover the background by their alpha and fill,
// sprites come from pictures or tinted rounded rectangles, buttons show their state, and the
// draw order is the order a person sees.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/sdl/interface_cover.h"
#include "platform/sdl/sprite_art.h"
#include "platform/store/temp_dir.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/widgets.h"
#include "render_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Differs from kSky by at least 0.2 in each of red, green and blue, so the 0.05 tolerance of
// Painted cannot take background for paint.
constexpr Color kPaint{0.95f, 0.6f, 0.1f, 1};

// Adds an interface canvas to the base scene. The base SetUp runs first because it makes the
// camera whose clear colour is the sky that several tests compare against.
struct UiPainterTest : RenderTest {
    GameObject* ui = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        ui = MakeCanvas("ui");
    }
    // The rectangle is shrunk by one output pixel (4 canvas units at 270 x 480) so that blended
    // edge pixels do not count and an exact 1 can be expected. The conversion uses the fixture's
    // own letterbox, so the frame must come from a canvas of the same size. A rectangle left with
    // no pixels gives 0.
    float Painted(const sdl::PixelImage& frame, Rect canvasRect, Color paint = kPaint) {
        return Share(frame, Shrink(ToPixels(canvasRect), 1), [&](Color c) { return Near(c, paint, 0.05f); });
    }
};

TEST_F(UiPainterTest, AnImageWithAlphaZeroLeavesTheBackgroundAndHalfAlphaMixesIt) {
    Image& under = MakeImage("under", ui, {200, 200, 600, 600});
    under.color = {0.2f, 0.2f, 0.9f, 1};
    Image& over = MakeImage("over", ui, {200, 200, 600, 600});
    over.color = kPaint.WithAlpha(0);
    sdl::PixelImage frame = Draw();
    // Both images have the same rectangle, so a visible trace of the upper one would spoil the
    // exact 1.
    EXPECT_EQ(Painted(frame, {200, 200, 600, 600}, under.color), 1.f);

    over.color.a = 0.5f;
    frame = Draw();
    // Halfway between the two colours is (0.575, 0.4, 0.5).
    EXPECT_EQ(Painted(frame, {200, 200, 600, 600}, Lerp(under.color, kPaint, 0.5f)), 1.f);
    // A canvas group fades everything below it the same way.
    over.color.a = 1;
    // The upper image is opaque again, so only the group can hide it. The 270 x 480 output has the
    // canvas's own proportions and thus no black bars, which is why the whole frame can be
    // compared with the sky.
    ui->AddComponent<CanvasGroup>().alpha = 0;
    frame = Draw();
    EXPECT_EQ(
        Share(frame, {0, 0, float(frame.width), float(frame.height)}, [](Color c) { return Near(c, kSky); }),
        1.f);
}

// Works on the draw list alone; nothing is rendered. The cover is measured in canvas units inwards
// from the top and bottom edges.
TEST_F(UiPainterTest, OnlyFullWidthOpaquePlainImagesJoinedToAnEdgeCoverTheScene) {
    struct Case {
        const char* name;
        std::vector<Rect> images;  // plain, opaque
        float top, bottom;
    };
    // The origin is bottom-left, so a bar at y 1750 with height 170 ends at 1920, the top edge.
    // The two joined bars span 1800 to 1920 and 1700 to 1810; they overlap by 10, so the cover is
    // 1920 - 1700 = 220, not the sum of 230. An image over the whole screen counts in full from
    // both edges.
    const Case cases[] = {
        {"nothing", {}, 0, 0},
        {"a top bar", {{0, 1750, 1080, 170}}, 170, 0},
        {"a banner and a top bar", {{0, 0, 1080, 250}, {0, 1750, 1080, 170}}, 170, 250},
        {"two bars joined at the top", {{0, 1800, 1080, 120}, {0, 1700, 1080, 110}}, 220, 0},
        {"a bar away from the edge", {{0, 1000, 1080, 200}}, 0, 0},
        {"a bar short of the width", {{10, 1750, 1070, 170}}, 0, 0},
        {"the whole screen", {{0, 0, 1080, 1920}}, 1920, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* layer = MakeCanvas("cover");
        for (Rect r : c.images) MakeImage("bar", layer, r).color = kPaint;
        const sdl::InterfaceCover cover = sdl::CoverOf(BuildDrawList(engine.world()), {1080, 1920});
        EXPECT_FLOAT_EQ(cover.top, c.top);
        EXPECT_FLOAT_EQ(cover.bottom, c.bottom);
        // The layer has to be gone before the next draw list is built, or its bars would add to
        // the next cover; the full-screen case would even spoil the zeros expected after the loop.
        Destroy(layer);
        engine.Step();
    }
    // See-through, sprite and partly filled images hide nothing.
    GameObject* layer = MakeCanvas("cover");
    // This bar reaches the top edge and the sprite below reaches the bottom one, both at full
    // width, so counting either would give a cover above 0.
    MakeImage("clear", layer, {0, 1750, 1080, 170}).color = kPaint.WithAlpha(0.9f);
    MakeImage("sprite", layer, {0, 0, 1080, 100}).sprite = "balloon";
    Image& filled = MakeImage("filled", layer, {0, 100, 1080, 100});
    filled.type = Image::Type::Filled;
    filled.fillAmount = 0.5f;
    const sdl::InterfaceCover cover = sdl::CoverOf(BuildDrawList(engine.world()), {1080, 1920});
    EXPECT_EQ(cover.top, 0);
    EXPECT_EQ(cover.bottom, 0);
}

// One setting of a filled image with the areas it must and must not cover. The two areas need not
// make up the whole image.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    // The meaning depends on the method: in the radial cases 0 is the bottom and 2 the top, in the
    // horizontal ones 0 is the left and 1 the right, and in the vertical one 0 is the bottom.
    int origin;
    bool clockwise;
    float amount;
    Rect painted;    // part of the 400 x 400 image (its own units, origin bottom-left) that is covered
    Rect untouched;  // a part that is not
};

// Clockwise from the bottom, a radial fill sweeps up the left side first, so one half covers x 0
// to 200. A clockwise quarter from the top covers the upper right square.
TEST_F(UiPainterTest, FilledImagesCoverTheShareTheirFillAmountSaysFromTheirOrigin) {
    const FillCase cases[] = {
        {"radial half clockwise from the bottom",
         Image::FillMethod::Radial360,
         0,
         true,
         0.5f,
         {0, 0, 200, 400},
         {200, 0, 200, 400}},
        {"radial half anticlockwise from the bottom",
         Image::FillMethod::Radial360,
         0,
         false,
         0.5f,
         {200, 0, 200, 400},
         {0, 0, 200, 400}},
        {"radial quarter clockwise from the top",
         Image::FillMethod::Radial360,
         2,
         true,
         0.25f,
         {200, 200, 200, 200},
         {0, 0, 200, 400}},
        {"horizontal quarter from the left",
         Image::FillMethod::Horizontal,
         0,
         true,
         0.25f,
         {0, 0, 100, 400},
         {100, 0, 300, 400}},
        {"horizontal quarter from the right",
         Image::FillMethod::Horizontal,
         1,
         true,
         0.25f,
         {300, 0, 100, 400},
         {0, 0, 300, 400}},
        {"vertical half from the bottom",
         Image::FillMethod::Vertical,
         0,
         true,
         0.5f,
         {0, 0, 400, 200},
         {0, 200, 400, 200}},
    };
    // Centres the 400 x 400 image on the canvas: 340 + 400 + 340 = 1080 and 760 + 400 + 760 =
    // 1920.
    const Vec2 at{340, 760};
    Image& image = MakeImage("fill", ui, {at.x, at.y, 400, 400});
    image.color = kPaint;
    image.type = Image::Type::Filled;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same image serves each case, so all four fill settings are written each time and
        // none carries over.
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        sdl::PixelImage frame = Draw();
        // Checks the amount covered; the two checks below tell where it lies. The tolerance leaves
        // room for blended pixels along the cut.
        EXPECT_NEAR(Painted(frame, {at.x, at.y, 400, 400}), c.amount, 0.02f);
        Rect p = c.painted, u = c.untouched;
        // The inset of 4 units is one output pixel on top of the one Painted takes off, which
        // keeps the samples clear of the cut.
        EXPECT_GT(Painted(frame, {at.x + p.x + 4, at.y + p.y + 4, p.w - 8, p.h - 8}), 0.98f);
        EXPECT_EQ(Painted(frame, {at.x + u.x + 4, at.y + u.y + 4, u.w - 8, u.h - 8}), 0.f);
    }
    image.fillAmount = 0;
    EXPECT_EQ(Painted(Draw(), {at.x, at.y, 400, 400}), 0.f);
}

TEST_F(UiPainterTest, AButtonDrawsInItsPressedAndDisabledColours) {
    int clicks = 0;
    Button& b = MakeButton("b", ui, {300, 800, 480, 200}, clicks);
    b.normalColor = Color::White();
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    const Rect r{300, 800, 480, 200};
    EXPECT_EQ(Painted(Draw(), r, Color::White()), 1.f);
    // The point is the middle of the button: 300 + 480 / 2 and 800 + 200 / 2. The press is held
    // while the next frame is drawn and released before the button is disabled, so the two states
    // do not mix.
    Press(engine, {540, 900});
    EXPECT_EQ(Painted(Draw(), r, {0.5f, 0.5f, 0.5f}), 1.f);
    Release(engine, {540, 900});
    b.interactable = false;
    // The disabled colour has alpha 0.5, so the sky shows through by half: (0.15, 0.2, 0.25).
    EXPECT_EQ(Painted(Draw(), r, Lerp(kSky, {0.2f, 0.2f, 0.2f, 1}, 0.5f)), 1.f);
}

TEST_F(UiPainterTest, ASliderShowsItsValueThroughItsFillRectangle) {
    GameObject* track = MakeBox("slider", ui, {140, 900, 800, 100});
    track->AddComponent<Image>().color = {0.3f, 0.3f, 0.3f, 1};
    Slider& slider = track->AddComponent<Slider>();
    GameObject* fill = GameObject::CreateUI("Fill", &track->transform());
    // The fill starts out as large as its track, so the painted share matches the value only if
    // the slider resizes it: 0.3 must leave 240 of the 800 units.
    fill->rectTransform()->Stretch();
    fill->AddComponent<Image>().color = kPaint;
    slider.fillRect = fill->rectTransform();
    for (float value : {0.3f, 0.75f}) {
        slider.SetValue(value);
        EXPECT_NEAR(Painted(Draw(), {140, 900, 800, 100}), value, 0.02f) << value;
    }
}

TEST_F(UiPainterTest, CanvasesDrawBySortingOrderSoTheFrontCanvasHidesTheBackOne) {
    GameObject* front = MakeCanvas("front", 5);
    MakeImage("top", front, {100, 100, 400, 400}).color = kPaint;
    // Made after the front image and still hidden by it, so the sorting order decides and not the
    // order of creation.
    MakeImage("bottom", ui, {100, 100, 400, 400}).color = {0, 1, 0, 1};
    EXPECT_EQ(Painted(Draw(), {100, 100, 400, 400}), 1.f);
}

TEST_F(UiPainterTest, ANamedSpriteIsItsPictureAPngInTheSpriteFolderOrATintedRoundedRectangle) {
    TempDir dir;
    // The pixel value reads as alpha, red, green, blue: red 0x20, green 0xC0 and blue 0x40 are
    // what the drawn picture is compared with below.
    sdl::PixelImage png{4, 4, std::vector<uint32_t>(16, 0xFF20C040u)};
    std::string error;
    ASSERT_TRUE(sdl::SavePixelsPng(png, dir.path() / "icons" / "leaf.png", error)) << error;
    sdl::RenderSettings settings;
    settings.spriteFolder = dir.path();
    // The same size as the fixture's canvas, so ToPixels and Painted also fit the frames of this
    // one.
    sdl::OffscreenCanvas withFolder(270, 480, settings);

    Image& fromFile = MakeImage("file", ui, {100, 100, 300, 300});
    // The sprite name is the path below the sprite folder without ".png".
    fromFile.sprite = "icons/leaf";
    Image& unknown = MakeImage("unknown", ui, {500, 100, 400, 400});
    unknown.sprite = "no such picture";
    Image& gem = MakeImage("gem", ui, {100, 1000, 400, 400});
    gem.sprite = "gem";
    withFolder.Render(engine.world());
    sdl::PixelImage frame = withFolder.Pixels();

    EXPECT_EQ(Painted(frame, {100, 100, 300, 300}, {0x20 / 255.f, 0xC0 / 255.f, 0x40 / 255.f}), 1.f);
    Color tint = sdl::SpriteArt::TintOf("no such picture");
    // Sampled 40 units inside the 400 x 400 image to stay away from the rounded corners.
    EXPECT_EQ(Painted(frame, {540, 140, 320, 320}, tint), 1.f);
    // Rounded: the very corner shows the background.
    Vec2 corner = withFolder.letterbox().ToPixels(Vec2{503, 497});
    // The canvas point (503, 497) falls at (125.75, 355.75) in pixels and is cut to (125, 355),
    // the top-left pixel of the image's box.
    EXPECT_TRUE(Near(frame.At(int(corner.x), int(corner.y)), kSky));
    // The gem is a picture, not one flat colour.
    float green =
        Share(frame, Shrink(ToPixels({100, 1000, 400, 400}), 1), [](Color c) { return c.g > c.r + 0.3f; });
    // The sky's green is only 0.1 above its red, so background does not count as green here. The
    // lower bound shows that the gem is drawn, the upper one that it does not fill its box evenly.
    EXPECT_GT(green, 0.3f);
    EXPECT_LT(green, 0.9f);
}

TEST_F(UiPainterTest, APictureAtAFractionalPlaceIsDrawnLikeOneOnWholePixels) {
    // Float rounding can put a texture coordinate a hair past 1, which the renderer refuses for
    // the whole batch: the signing hint's hand was such a picture, and it never showed.
    sdl::OffscreenCanvas full(1080, 1920);
    std::vector<Image*> pictures;
    for (int i = 0; i < 4; ++i) {
        // 856.018372: where the hand stood (canvas units, origin bottom-left).
        Image& p =
            MakeImage("p" + std::to_string(i), ui, {411.320251f + 150 * float(i), 856.018372f, 90, 90});
        p.sprite = "gem";
        pictures.push_back(&p);
    }
    full.Render(engine.world());
    sdl::PixelImage frame = full.Pixels();
    for (Image* p : pictures) {
        const Rect r = p->rectTransform()->CanvasRect();
        // The gem does not fill its box, so a modest share of pixels unlike the sky is enough to
        // show it was drawn.
        EXPECT_GT(Share(frame, full.letterbox().ToPixels(r), [](Color c) { return !Near(c, kSky); }), 0.3f)
            << p->gameObject().name() << " is missing";
    }
}

TEST_F(UiPainterTest, ATurnedElementIsDrawnTurnedAboutItsPivotAndTakesItsChildrenAlong) {
    // A bar standing on its bottom end, turned a quarter to the left: it lies towards the left.
    GameObject* bar = MakeBox("bar", ui, {520, 900, 40, 300});
    // With the pivot at the bottom middle, the position must be x 520 + 40 / 2 = 540 for the bar
    // to keep its place before the turn.
    bar->rectTransform()->pivot = {0.5f, 0};
    bar->rectTransform()->anchoredPosition = {540, 900};
    bar->AddComponent<Image>().color = kPaint;
    // The rectangle is relative to the bar's lower left corner, so before the turn the head spans
    // x 480 to 600 and y 1160 to 1200.
    Image& head = MakeImage("head", bar, {-40, 260, 120, 40});
    head.color = {0, 1, 0, 1};
    // A positive turn about Z is anticlockwise: an offset (x, y) from the pivot becomes (-y, x).
    // The bar then spans x 240 to 540 and y 880 to 920, and the head x 240 to 280 and y 840 to
    // 960; the samples below lie inside these areas.
    bar->transform().localRotation = engine::Quat::Euler({0, 0, 90});
    sdl::PixelImage frame = Draw();
    EXPECT_GT(Painted(frame, {300, 890, 200, 20}), 0.9f) << "the bar lies to the left of its pivot";
    EXPECT_LT(Painted(frame, {530, 960, 20, 200}), 0.1f) << "nothing stands where it stood";
    EXPECT_GT(Painted(frame, {245, 860, 30, 80}, {0, 1, 0, 1}), 0.9f) << "the head went with it";
}

TEST_F(UiPainterTest, TheInterfaceIsDrawnOverTheSceneAndInsideTheLetterbox) {
    sdl::OffscreenCanvas wide(400, 480);  // wider than portrait: bars left and right
    MakeImage("full", ui, {0, 0, 1080, 1920}).color = kPaint;
    wide.Render(engine.world());
    sdl::PixelImage frame = wide.Pixels();
    // The height limits the fit: 480 * 1080 / 1920 = 270 pixels of width, which leaves (400 - 270)
    // / 2 = 65 for each bar. The black samples lie two pixels outside the box on either side.
    sdl::Letterbox box = wide.letterbox();
    EXPECT_EQ(box.height, 480);
    EXPECT_EQ(box.width, 270);
    EXPECT_TRUE(Near(frame.At(int(box.x) - 2, 240), Color::Black()));
    EXPECT_TRUE(Near(frame.At(int(box.x + float(box.width)) + 2, 240), Color::Black()));
    EXPECT_TRUE(Near(frame.At(200, 240), kPaint, 0.05f));
}

}  // namespace
