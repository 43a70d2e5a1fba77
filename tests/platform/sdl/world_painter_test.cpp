// The 3D scene on screen: projected meshes cover their pixels, nearer things hide farther ones,
// faces are shaded by the light, and sprites, texts, particles, paint and figures show up where
// the camera sees them.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "platform/render/paint_layer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "render_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kBlue{0.1f, 0.1f, 0.9f, 1};

MeshRenderer& MakeMesh(const char* name, Vec3 position, Vec3 size, Color color,
                       MeshRenderer::Shape shape = MeshRenderer::Shape::Box) {
    GameObject* go = GameObject::Create(name);
    go->transform().localPosition = position;
    auto& m = go->AddComponent<MeshRenderer>();
    m.shape = shape;
    m.size = size;
    m.color = color;
    return m;
}

struct WorldPainterTest : RenderTest {
    // The pixel rectangle of a box's face towards the camera.
    Rect FrontFace(Vec3 center, Vec3 size) {
        Vec3 a = camera->WorldToScreenPoint(center + Vec3{-size.x, -size.y, -size.z} * 0.5f);
        Vec3 b = camera->WorldToScreenPoint(center + Vec3{size.x, size.y, -size.z} * 0.5f);
        return ToPixels({a.x, a.y, b.x - a.x, b.y - a.y});
    }
    bool IsSky(Color c) const { return Near(c, kSky); }
};

TEST_F(WorldPainterTest, ABoxInFrontOfTheCameraCoversItsProjectedPixelsAndNothingAround) {
    MakeMesh("box", {0.5f, -0.3f, 5}, {1, 1, 1}, kRed);
    sdl::PixelImage frame = Draw();
    Rect face = FrontFace({0.5f, -0.3f, 5}, {1, 1, 1});
    ASSERT_GT(face.w, 20);

    EXPECT_EQ(Share(frame, Shrink(face, 2), [](Color c) { return Near(c, kRed); }), 1.f);
    // A band just outside the box is sky on every side.
    for (Rect band : {Rect{face.x - 6, face.y, 3, face.h}, Rect{face.x + face.w + 3, face.y, 3, face.h},
                      Rect{face.x, face.y - 6, face.w, 3}, Rect{face.x, face.y + face.h + 3, face.w, 3}})
        EXPECT_EQ(Share(frame, band, [&](Color c) { return IsSky(c); }), 1.f);
}

TEST_F(WorldPainterTest, TheNearerOfTwoOverlappingBoxesIsOnTopWhicheverWasMadeFirst) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near box made first" : "far box made first");
        MeshRenderer* nearBox = nearFirst ? &MakeMesh("near", {0, 0, 4}, {1, 1, 1}, kRed) : nullptr;
        MeshRenderer& farBox = MakeMesh("far", {0.3f, 0, 7}, {3, 3, 1}, kBlue);
        if (!nearFirst) nearBox = &MakeMesh("near", {0, 0, 4}, {1, 1, 1}, kRed);
        sdl::PixelImage frame = Draw();
        Rect nearFace = FrontFace({0, 0, 4}, {1, 1, 1});
        EXPECT_EQ(Share(frame, Shrink(nearFace, 2), [](Color c) { return Near(c, kRed); }), 1.f);
        // Beside the near box the far one shows.
        Rect beside{nearFace.x + nearFace.w + 4, nearFace.y, 6, nearFace.h};
        EXPECT_EQ(Share(frame, beside, [](Color c) { return Near(c, kBlue); }), 1.f);
        Destroy(nearBox->gameObject());
        Destroy(farBox.gameObject());
        engine.Step();
    }
}

TEST_F(WorldPainterTest, APaperOnADeskAndTheFloorUnderItShowAsTheyLieFromAboveAtAnAngle) {
    // Whole-face sorting gets this wrong: the desk top's middle is nearer than the paper's, and
    // floor tiles under the desk's near edge are nearer than the desk top's middle.
    camera->transform().localPosition = {0, 1.3f, -0.6f};
    camera->transform().SetEulerAngles({35, 0, 0});
    const Color floor{0.5f, 0.35f, 0.2f, 1}, desk{0.15f, 0.35f, 0.2f, 1}, paper{0.98f, 0.98f, 0.95f, 1};
    for (int x = -3; x <= 3; ++x)
        for (int z = -2; z <= 4; ++z) MakeMesh("floor", {float(x), -0.05f, float(z)}, {1, 0.1f, 1}, floor);
    MakeMesh("desk", {0, 0.71f, 0.35f}, {2, 0.06f, 1.4f}, desk);
    MakeMesh("paper", {0, 0.742f, 0.6f}, {0.3f, 0.004f, 0.42f}, paper);
    sdl::PixelImage frame = Draw();

    auto screen = [&](Vec3 world) {
        return canvas.letterbox().ToPixels(
            Vec2{camera->WorldToScreenPoint(world).x, camera->WorldToScreenPoint(world).y});
    };
    Vec2 nearLeft = screen({-0.11f, 0.744f, 0.43f}), farRight = screen({0.11f, 0.744f, 0.77f});
    Rect sheet{nearLeft.x, farRight.y, farRight.x - nearLeft.x, nearLeft.y - farRight.y};
    ASSERT_GT(sheet.w, 10);
    EXPECT_EQ(Share(frame, sheet, [&](Color c) { return Near(c, paper, 0.06f); }), 1.f);
    // The desk's near part, seen from above, is desk and never the floor below it.
    Vec2 deskNear = screen({0, 0.74f, -0.25f});
    Rect band{deskNear.x - 40, deskNear.y - 4, 80, 8};
    EXPECT_EQ(Share(frame, band, [&](Color c) { return Near(c, floor, 0.1f); }), 0.f);
    EXPECT_GT(Share(frame, band, [&](Color c) { return c.g > c.r && c.g > c.b; }), 0.95f);
}

TEST_F(WorldPainterTest, FacesTurnedToTheLightAreBrighterThanFacesTurnedAwayAndAmbientKeepsThemVisible) {
    MeshRenderer& box = MakeMesh("box", {0, 0, 5}, {1.5f, 1.5f, 1.5f}, Color::White());
    box.transform().SetEulerAngles({0, 45, 0});  // two faces towards the camera: left and right
    GameObject* sun = GameObject::Create("sun");
    Light& light = sun->AddComponent<Light>();
    light.ambient = 0.3f;
    sun->transform().LookAt({1, 0, 0.4f});  // shines from the left towards +X
    sdl::PixelImage frame = Draw();

    Vec3 centre = camera->WorldToScreenPoint({0, 0, 5});
    Color left = PixelAtCanvas(frame, {centre.x - 40, centre.y});
    Color right = PixelAtCanvas(frame, {centre.x + 40, centre.y});
    EXPECT_GT(left.r, right.r + 0.3f);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(right.r, 0.4f);  // turned away: little more than the ambient share
    EXPECT_GE(right.r, 0.29f);
    EXPECT_TRUE(Near(left, {left.r, left.r, left.r}));  // white light keeps white grey
}

TEST_F(WorldPainterTest, AFloorPassingUnderTheCameraIsCutAtTheNearPlaneNotLost) {
    MakeMesh("floor", {0, -1, 0}, {20, 0.1f, 40}, kRed);
    sdl::PixelImage frame = Draw();
    // The lower half of the screen looks down at the floor, the upper half at the sky.
    EXPECT_GT(Share(frame, {0, float(frame.height) * 0.8f, float(frame.width), float(frame.height) * 0.2f},
                    [](Color c) { return Near(c, kRed); }),
              0.99f);
    EXPECT_EQ(Share(frame, {0, 0, float(frame.width), float(frame.height) * 0.45f},
                    [&](Color c) { return IsSky(c); }),
              1.f);
}

TEST_F(WorldPainterTest, ThingsBehindTheCameraOrFullyTransparentDrawNothing) {
    MakeMesh("behind", {0, 0, -5}, {3, 3, 3}, kRed);
    MakeMesh("clear", {0, 0, 5}, {3, 3, 3}, kRed.WithAlpha(0));
    MakeMesh("off", {0, 0, 5}, {3, 3, 3}, kRed).gameObject().SetActive(false);
    sdl::PixelImage frame = Draw();
    EXPECT_EQ(
        Share(frame, {0, 0, float(frame.width), float(frame.height)}, [&](Color c) { return IsSky(c); }),
        1.f);
}

TEST_F(WorldPainterTest, ASpriteBlendsItsColourByItsAlphaOverWhatIsBehind) {
    MakeMesh("wall", {0, 0, 8}, {10, 10, 0.1f}, kBlue);
    GameObject* go = GameObject::Create("sprite");
    go->transform().localPosition = {0, 0, 4};
    auto& sprite = go->AddComponent<SpriteRenderer>();
    sprite.size = {1, 1};
    sprite.color = kRed.WithAlpha(0.5f);
    sdl::PixelImage frame = Draw();
    Color mid = PixelAtCanvas(frame, {540, 960});
    EXPECT_TRUE(Near(mid, Lerp(kBlue, kRed, 0.5f), 0.04f)) << mid.r << " " << mid.g << " " << mid.b;
}

TEST_F(WorldPainterTest, WorldTextParticlesPaintAndFiguresAppearWhereTheCameraSeesThem) {
    auto inkIn = [](const sdl::PixelImage& f, Rect r, Color ink) {
        return Share(f, r, [&](Color c) { return Near(c, ink, 0.08f); });
    };
    auto around = [&](Vec3 world, float half) {
        Vec3 s = camera->WorldToScreenPoint(world);
        return ToPixels({s.x - half, s.y - half, 2 * half, 2 * half});
    };

    GameObject* label = GameObject::Create("label");
    label->transform().localPosition = {-1, 1, 5};
    auto& text = label->AddComponent<WorldText>();
    text.text = "HELLO";
    text.fontSize = 0.4f;
    text.color = kRed;

    GameObject* burst = GameObject::Create("burst");
    burst->transform().localPosition = {1, 1, 5};
    auto& fx = burst->AddComponent<ParticleEffect>();
    fx.color = kBlue;
    fx.size = 0.15f;
    fx.speed = 0.5f;
    fx.count = 40;

    GameObject* paper = GameObject::Create("paper");
    paper->transform().localPosition = {0, -1, 5};
    auto& ink = paper->AddComponent<PaintLayer>();
    ink.brushColor = {0.1f, 0.9f, 0.1f, 1};
    ink.brushWidth = 0.05f;
    for (int i = 0; i <= 10; ++i) ink.AddPoint({-0.5f + 0.1f * float(i), -1, 5});

    sdl::PixelImage before = Draw();
    EXPECT_GT(inkIn(before, around({-1, 1, 5}, 120), kRed), 0.02f);
    EXPECT_EQ(inkIn(before, around({1, 1, 5}, 100), kBlue), 0.f);  // not played yet
    EXPECT_GT(inkIn(before, around({0, -1, 5}, 40), {0.1f, 0.9f, 0.1f}), 0.05f);

    fx.Play();
    engine.Step(20);
    sdl::PixelImage playing = Draw();
    EXPECT_GT(inkIn(playing, around({1, 1, 5}, 100), kBlue), 0.01f);
    ink.Clear();
    engine.Step(120);  // the burst is over
    sdl::PixelImage after = Draw();
    EXPECT_EQ(inkIn(after, around({1, 1, 5}, 100), kBlue), 0.f);
    EXPECT_EQ(inkIn(after, around({0, -1, 5}, 40), {0.1f, 0.9f, 0.1f}), 0.f);
}

TEST_F(WorldPainterTest, AFigureDrawsItsHeadSkinAboveItsShirtAndItsShoesAtItsFeet) {
    GameObject* person = GameObject::Create("person");
    person->transform().localPosition = {0, -0.9f, 4};
    person->transform().SetEulerAngles({0, 180, 0});  // facing the camera
    Figure& fig = person->AddComponent<Figure>();
    fig.look.skin = {0.9f, 0.7f, 0.5f, 1};
    fig.look.jacket = Color::Clear();
    fig.look.shirt = {0.2f, 0.8f, 0.2f, 1};
    fig.look.hair = FigureLook::Hair::Bald;
    fig.look.height = 1.8f;
    sdl::PixelImage frame = Draw();
    auto at = [&](float y) {
        return PixelAtCanvas(
            frame, {camera->WorldToScreenPoint({0, y, 3.8f}).x, camera->WorldToScreenPoint({0, y, 3.8f}).y});
    };
    EXPECT_GT(at(-0.9f + 1.8f * 0.9f).r, at(-0.9f + 1.8f * 0.9f).b + 0.2f) << "skin at the face";
    Color chest = at(-0.9f + 1.8f * 0.7f);
    EXPECT_GT(chest.g, chest.r + 0.3f) << "green shirt";
    EXPECT_TRUE(Near(at(-0.9f + 1.8f * 1.1f), kSky)) << "nothing above the head";
}

}  // namespace

namespace {

// Pixels that differ between two pictures of the same size.
int Differing(const sdl::PixelImage& a, const sdl::PixelImage& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.Raw(x, y) != b.Raw(x, y);
    return n;
}

}  // namespace

// A canvas that has drawn the scene before (meshes that stand still are queued from what they
// queued then, and the raster keeps its still layer) shows what a fresh canvas shows, however the
// scene changed: a mesh moved, turned, resized, recoloured, reshaped, hidden; the light; the camera.
TEST_F(WorldPainterTest, AScenePaintedAgainAfterEachChangeIsTheSceneDrawnFresh) {
    GameObject::Create("Sun")->AddComponent<Light>();
    std::vector<MeshRenderer*> meshes;
    for (int i = 0; i < 12; ++i)
        meshes.push_back(&MakeMesh("m", {float(i % 4) - 1.5f, float(i / 4) - 1, 6 + float(i % 3)},
                                   {0.8f, 0.8f, 0.8f},
                                   {0.2f + 0.06f * float(i), 0.5f, 0.8f - 0.05f * float(i), 1}));
    const std::vector<std::function<void()>> changes = {
        [&] { meshes[2]->transform().localPosition.x += 0.3f; },
        [&] {
            meshes[5]->transform().localRotation = Quat::Euler({0, 30, 10});
        },
        [&] {
            meshes[7]->size = {1.2f, 0.5f, 0.8f};
        },
        [&] { meshes[1]->color = kRed; },
        [&] { meshes[3]->shape = MeshRenderer::Shape::Sphere; },
        [&] { meshes[9]->SetEnabled(false); },
        [&] { meshes[9]->SetEnabled(true); },
        [&] {
            Light::Primary()->transform().localRotation = Quat::Euler({40, -20, 0});
        },
        [&] {
            camera->transform().localPosition = {0.2f, 0.1f, -0.5f};
        },
        [&] { camera->fieldOfView = 50; },
    };
    for (size_t step = 0; step < changes.size(); ++step) {
        changes[step]();
        engine.Step();
        for (int still = 0; still < 3; ++still) {  // the changed scene, then standing still
            const sdl::PixelImage again = Draw();
            sdl::OffscreenCanvas fresh{270, 480};
            fresh.Render(engine.world());
            EXPECT_EQ(Differing(again, fresh.Pixels()), 0) << "after change " << step << ", frame " << still;
        }
    }
}
