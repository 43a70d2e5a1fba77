/*
 * Builds one mixed scene and saves it as a PNG: a floor, a wall and two solids, twelve animated
 * figures, a world text and a UI canvas over them. The fixture supplies the engine and camera, and
 * a larger canvas made at the end draws the engine's world after one step. The single assertion is
 * that the save succeeds, so how the picture looks is left to whoever opens it.
 */
#include <gtest/gtest.h>
#include "platform/core/game_object.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "platform/anim/animator.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "render_fixture.h"
#include "platform/ui/ui_builders.h"
using namespace engine;
using namespace engine::testing;
TEST_F(RenderTest, ZZScratch) {
    camera->transform().localPosition = {0, 1.6f, -4};
    camera->transform().SetEulerAngles({10, 0, 0});
    GameObject* sun = GameObject::Create("sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50, 30, 0});
    auto mesh = [](Vec3 p, Vec3 s, Color c, MeshRenderer::Shape sh = MeshRenderer::Shape::Box) {
        auto* g = GameObject::Create("m"); g->transform().localPosition = p;
        auto& m = g->AddComponent<MeshRenderer>(); m.size = s; m.color = c; m.shape = sh; return g; };
    // The floor's top lies at y = 0 (-0.05 plus half of 0.1), the height at which the figures are
    // placed.
    mesh({0, -0.05f, 3}, {10, 0.1f, 12}, {0.5f, 0.4f, 0.3f});
    mesh({0, 2, 8}, {10, 4, 0.2f}, {0.8f, 0.75f, 0.6f});
    mesh({-1.5f, 0.5f, 2}, {0.8f, 0.8f, 0.8f}, {0.3f, 0.5f, 0.8f}, MeshRenderer::Shape::Sphere);
    mesh({1.5f, 0.5f, 2}, {0.6f, 1, 0.6f}, {0.8f, 0.3f, 0.3f}, MeshRenderer::Shape::Cylinder);
    const char* clips[] = {"idle", "walk", "talk2", "argue", "telloff", "Sitting Idle", "cheer", "cry", "hang", "die1", "die2", "execute_electric"};
    // Two rows of six: i = 7 gives x = -2.5 + 1 = -1.5 and z = 1.5 + 2.5 = 4. The integer division
    // picks the row.
    for (int i = 0; i < 12; ++i) {
        auto* g = GameObject::Create("p"); g->transform().localPosition = {-2.5f + float(i % 6), 0, 1.5f + float(i / 6) * 2.5f};
        g->transform().SetEulerAngles({0, 180, 0});
        auto& f = g->AddComponent<Figure>();
        f.look.child = i == 3; if (i==3) f.look.height = 1.2f;
        f.look.hair = FigureLook::Hair(i % 4);
        // The shirt runs from bluish to reddish, so neighbours differ: i = 11 gives red 0.85 and
        // blue 0.15.
        f.look.shirt = {0.3f + 0.05f * i, 0.5f, 0.7f - 0.05f * i, 1};
        auto& a = g->AddComponent<Animator>();
        a.AddClip(AnimationClip::Create(clips[i], 2, true));
        a.Play(clips[i], 0, 0.3f);
    }
    auto* wt = GameObject::Create("wt"); wt->transform().localPosition = {0, 2.5f, 4};
    auto& t = wt->AddComponent<WorldText>(); t.text = "Order in the court!"; t.fontSize = 0.3f; t.color = Color::Black();
    GameObject* c = MakeCanvas("ui");
    auto& img = MakeImage("bar", c, {100, 100, 880, 80}); img.sprite = "panel"; 
    auto& img2 = MakeImage("gem", c, {100, 1700, 120, 120}); img2.sprite = "gem";
    auto& img3 = MakeImage("photo", c, {250, 1700, 120, 150}); img3.sprite = "photo/bob";
    auto& img4 = MakeImage("radial", c, {400, 1700, 150, 150}); img4.type = Image::Type::Filled; img4.fillMethod = Image::FillMethod::Radial360; img4.fillAmount = 0.7f; img4.color = {1,0.8f,0.1f,1};
    auto* tx = MakeBox("text", c, {100, 1300, 880, 300});
    auto& text = tx->AddComponent<Text>(); text.text = "The court is now in session. <b>All rise</b> for the <color=#ff4040>honourable</color> judge. 漢字テスト 한국어"; text.fontSize = 56; text.alignment = Text::Align::UpperLeft;
    engine.Step(1);
    // Half the 1080 x 1920 reference canvas each way, so the 880-unit bar comes out 440 pixels
    // wide.
    sdl::OffscreenCanvas big(540, 960);
    big.Render(engine.world());
    std::string err;
    ASSERT_TRUE(big.SavePng("/tmp/scratch/scene.png", err)) << err;
}
