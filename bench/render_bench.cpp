// The window's cost per frame: a courtroom-like scene (a dozen animated figures, a few dozen
// boxes, speech balloons being typed) drawn with SDL's software renderer at the window's
// 540 x 960 (target: median <= 8 ms), and at the full reference size for screenshots.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/sdl/depth_raster.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/window.h"
#include "platform/ui/widgets.h"

// The game's own courtroom
#include "app/sprite_looks.h"
#include "content/character_template.h"
#include "content/interface_text.h"
#include "courtroom/court_level.h"
#include "platform/store/resources.h"
#include "platform/store/text_resources.h"
#include "platform/tween/tweens.h"
#include "scenes/case_characters.h"
#include "scenes/character_looks.h"
#include "scenes/court_prefab.h"
#include "support/test_prefs.h"

namespace {

using namespace engine;

MeshRenderer& Box(Vec3 at, Vec3 size, Color color, MeshRenderer::Shape shape = MeshRenderer::Shape::Box) {
    GameObject* go = GameObject::Create("prop");
    go->transform().localPosition = at;
    auto& m = go->AddComponent<MeshRenderer>();
    m.size = size;
    m.color = color;
    m.shape = shape;
    return m;
}

struct Courtroom {
    Engine engine;
    std::vector<Text*> balloons;

    explicit Courtroom(bool withWorld = true, bool withInterface = true) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>().fieldOfView = 55;
        cam->transform().localPosition = {0, 2.2f, -5.5f};
        cam->transform().SetEulerAngles({12, 0, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>();
        sun->transform().SetEulerAngles({50, -30, 0});

        // Room, bench, stands, benches for the public: 36 boxes and a few round props.
        Box({0, -0.05f, 4}, {12, 0.1f, 16}, {0.45f, 0.33f, 0.22f});
        Box({0, 3, 10}, {12, 6.2f, 0.2f}, {0.82f, 0.76f, 0.62f});
        Box({-6, 3, 4}, {0.2f, 6.2f, 16}, {0.78f, 0.72f, 0.6f});
        Box({6, 3, 4}, {0.2f, 6.2f, 16}, {0.78f, 0.72f, 0.6f});
        Box({0, 0.7f, 8}, {4, 1.4f, 1}, {0.4f, 0.24f, 0.12f});
        Box({0, 1.6f, 8.6f}, {1.2f, 2, 0.3f}, {0.3f, 0.16f, 0.08f});
        for (int i = 0; i < 6; ++i) {
            Box({-4.5f + 1.8f * float(i), 0.45f, 1.5f}, {1.5f, 0.9f, 0.5f}, {0.42f, 0.26f, 0.14f});
            Box({-4.5f + 1.8f * float(i), 0.25f, 0.9f}, {1.5f, 0.5f, 0.5f}, {0.5f, 0.32f, 0.18f});
            Box({-4.5f + 1.8f * float(i), 0.45f, -0.8f}, {1.5f, 0.9f, 0.5f}, {0.42f, 0.26f, 0.14f});
            Box({-4.5f + 1.8f * float(i), 0.25f, -1.4f}, {1.5f, 0.5f, 0.5f}, {0.5f, 0.32f, 0.18f});
        }
        for (int i = 0; i < 6; ++i)
            Box({-5 + 2 * float(i), 5.5f, 9.8f}, {0.6f, 0.6f, 0.1f}, {0.9f, 0.85f, 0.5f});
        for (int i = 0; i < 6; ++i)
            Box({-5 + 2 * float(i), 3, 9.6f}, {0.25f, 6, 0.25f}, {0.7f, 0.64f, 0.5f},
                MeshRenderer::Shape::Cylinder);
        Box({-2.5f, 1.1f, 5}, {1.2f, 0.1f, 0.8f}, {0.35f, 0.2f, 0.1f});
        Box({2.5f, 1.1f, 5}, {1.2f, 0.1f, 0.8f}, {0.35f, 0.2f, 0.1f});
        Box({1.2f, 1.5f, 7.6f}, {0.3f, 0.3f, 0.3f}, {0.9f, 0.8f, 0.2f}, MeshRenderer::Shape::Sphere);

        if (!withWorld)
            for (GameObject* root : engine.world().roots()) root->SetActive(root->name() == "Main Camera");
        AnimationClips clips;
        const char* names[] = {"idle", "talk1", "talk2", "argue", "telloff", "Sitting Idle", "cheer", "walk"};
        for (const char* n : names) clips.Add(AnimationClip::Create(n, 2.f, true));
        for (int i = 0; i < 12; ++i) {
            GameObject* person = GameObject::Create("person" + std::to_string(i));
            person->transform().localPosition = {-4.5f + 0.82f * float(i), i % 3 == 0 ? 0.45f : 0.f,
                                                 i < 6 ? 1.2f : 4.f};
            person->transform().SetEulerAngles({0, 180, 0});
            Figure& f = person->AddComponent<Figure>();
            f.look.hair = FigureLook::Hair(i % 4);
            f.look.child = i == 7;
            f.look.height = i == 7 ? 1.2f : 1.65f + 0.03f * float(i % 5);
            f.look.shirt = {0.3f + 0.05f * float(i), 0.5f, 0.7f - 0.04f * float(i), 1};
            auto& a = person->AddComponent<Animator>();
            a.AddClips(clips);
            a.Play(names[i % 8], 0, float(i) / 12.f);
            if (i % 4 == 1) a.CrossFade("idle", 3.f);
            person->SetActive(withWorld);
        }

        // Speech balloons over the interface: an image with a paragraph being typed.
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->rectTransform()->Stretch();
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 3; ++i) {
            GameObject* balloon = GameObject::CreateUI("Balloon", &canvas->transform());
            RectTransform* rt = balloon->rectTransform();
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            rt->anchoredPosition = {float(i - 1) * 300, 600 - float(i) * 150};
            rt->sizeDelta = {520, 240};
            balloon->AddComponent<Image>().sprite = "balloon";
            GameObject* label = GameObject::CreateUI("Text", &balloon->transform());
            label->rectTransform()->Stretch();
            Text& t = label->AddComponent<Text>();
            t.text =
                "Your honour, my client was at home all evening. <b>Nobody</b> saw him leave, and the "
                "<color=#c03030>cake</color> was found two streets away!";
            t.fontSize = 30;
            t.color = Color::Black();
            balloons.push_back(&t);
        }
        GameObject* header = GameObject::CreateUI("Header", &canvas->transform());
        header->rectTransform()->anchorMin = {0, 1};
        header->rectTransform()->anchorMax = {1, 1};
        header->rectTransform()->pivot = {0.5f, 1};
        header->rectTransform()->sizeDelta = {0, 160};
        header->AddComponent<Image>().color = {0.1f, 0.1f, 0.15f, 0.8f};
        canvas->SetActive(withInterface);
        engine.Step();
    }

    void Frame(int frame) {
        for (Text* t : balloons) t->maxVisibleCharacters = frame % 140;
        engine.Step();
    }
};

void Render(benchmark::State& state, int width, int height, bool world = true, bool ui = true) {
    Courtroom room(world, ui);
    sdl::OffscreenCanvas canvas(width, height);
    int frame = 0;
    for (auto _ : state) {
        room.Frame(++frame);
        canvas.Render(room.engine.world());
    }
    state.counters["triangles"] = double(canvas.stats().triangles);
    state.counters["drawCalls"] = double(canvas.stats().drawCalls);
    state.counters["still_solids"] = double(canvas.stats().stillSolids);
    state.counters["drawn_solids"] = double(canvas.stats().drawnSolids);
}

void BM_CourtroomFrame540x960(benchmark::State& state) {
    Render(state, 540, 960);
}
void BM_CourtroomWorldOnly540x960(benchmark::State& state) {
    Render(state, 540, 960, true, false);
}
void BM_CourtroomInterfaceOnly540x960(benchmark::State& state) {
    Render(state, 540, 960, false, true);
}
void BM_CourtroomFrame1080x1920(benchmark::State& state) {
    Render(state, 1080, 1920);
}

// The same frames without drawing, to tell the renderer's share from the engine's.
void BM_CourtroomStepOnly(benchmark::State& state) {
    Courtroom room;
    int frame = 0;
    for (auto _ : state) room.Frame(++frame);
}

BENCHMARK(BM_CourtroomFrame540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_CourtroomWorldOnly540x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourtroomInterfaceOnly540x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourtroomFrame1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_CourtroomStepOnly)->Unit(benchmark::kMillisecond);

// The game's courtroom at its busiest: the court phase as shipped, with its four people, the
// gallery, the props, a statement being typed into the prosecutor's balloon and the electric
// chair's and the fire's effects playing, seen from the judge's seat (target: <= 8 ms at 540 x 960).
struct BusyCourt {
    verdict::testing::TestPrefs prefs;
    TextResources resources{VERDICT_SOURCE_DIR "/data"};
    Engine engine;
    verdict::CourtLevel* court = nullptr;

    BusyCourt() {
        SetResources(&resources);
        verdict::InterfaceText::Load(resources);
        verdict::RegisterGameSpriteArt(resources.DataDir());
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        GameObject::Create("Sun")->AddComponent<Light>();
        GameObject* holder = GameObject::Create("Characters");
        std::vector<GameObject*> people;
        for (const char* role : {"s1_accused", "s1_witness", "s1_lawyer", "s1_prosecutor"})
            people.push_back(verdict::MakeCharacterTemplate(
                verdict::MakeCharacterPrefab(role, verdict::CharacterLook(role)), &holder->transform()));
        GameObject* phase =
            Instantiate(*verdict::MakeCourtPhasePrefab(verdict::ReadCourtTuning()), nullptr, false);
        court = phase->GetComponent<verdict::CourtLevel>();
        court->InitJsonData({}, std::nullopt, {}, {}, {}, {}, {}, {}, people[0], people[1], people[2],
                            people[3]);
        court->SetEnabled(false);  // the picture only: no trial runs
        phase->SetActive(true);
        Camera::main()->transform().SetPosition(court->JudgeCam->transform().position());
        Camera::main()->transform().SetRotation(court->JudgeCam->transform().rotation());
        court->Baloon_Attacker->color.a = 1;
        court->Baloon_Criminal->GetComponent<SpriteRenderer>()->color.a = 1;
        court->Text_Criminal->text =
            "Your Honor, I am innocent! I was just driving home after a long day of scooping.";
        court->Execution_ElectricFX->loop = true;
        court->Execution_ElectricFX->Play();
        court->fire_FX->loop = true;
        court->fire_FX->Play();
        engine.Step();
    }
    ~BusyCourt() { SetResources(nullptr); }

    void Frame(int frame) {
        court->Text_Criminal->maxVisibleCharacters = frame % 90;
        engine.Step();
    }
};

void BM_CourtPhaseBusiest540x960(benchmark::State& state) {
    BusyCourt room;
    sdl::OffscreenCanvas canvas(540, 960);
    int frame = 0;
    for (auto _ : state) {
        room.Frame(++frame);
        canvas.Render(room.engine.world());
    }
    state.counters["triangles"] = double(canvas.stats().triangles);
    state.counters["drawCalls"] = double(canvas.stats().drawCalls);
    state.counters["still_solids"] = double(canvas.stats().stillSolids);
    state.counters["drawn_solids"] = double(canvas.stats().drawnSolids);
}

BENCHMARK(BM_CourtPhaseBusiest540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// The busy court in a window of its own at 540 x 960, one `frame_fn(window, engine)` a step, the
// accused's line typing on so the interface changes every frame.
// With `cameraTurns` the camera sways a little every frame, as while it moves between views, so
// nothing in the scene stands still.
template <typename FrameFn>
void RunCourtWindow(benchmark::State& state, FrameFn frame_fn, bool cameraTurns = false) {
    BusyCourt room;
    sdl::WindowOptions options;
    options.offscreen = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    options.audio = false;
    sdl::Window window(options);
    Transform& camera = Camera::main()->transform();
    const Quat view = camera.rotation();
    int frame = 0;
    for (auto _ : state) {
        room.court->Text_Criminal->maxVisibleCharacters = ++frame % 90;
        if (cameraTurns)
            camera.SetRotation(Quat::AngleAxis(0.5f * std::sin(float(frame) * 0.1f), Vec3::Up()) * view);
        frame_fn(window, room.engine);
    }
    state.SetLabel(window.rendererName() + (options.offscreen ? ", offscreen" : ""));
    // The share of frames drawn over the kept still solids (the characters move every frame).
    state.counters["still_share"] =
        double(window.stats().stillFrames) / double(std::max<uint64_t>(1, window.stats().frames));
}

// The same court in the game's own window at 540 x 960, presented every frame, counting the CPU
// time of the whole process (the renderer's threads too). Run under an X server (for example
// `xvfb-run -a build/release/verdict_bench --benchmark_filter=Window`) it is the window's real
// cost with the renderer the window picks there; without a display it uses SDL's offscreen
// driver (target: <= 2 ms).
void BM_CourtPhaseWindow540x960(benchmark::State& state) {
    RunCourtWindow(state,
                   [](sdl::Window& window, Engine& engine) { window.Frame(engine, Clock::kFixedFrame); });
}
BENCHMARK(BM_CourtPhaseWindow540x960)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// The same while the camera turns: every frame is drawn whole.
void BM_CourtPhaseWindowCameraTurning540x960(benchmark::State& state) {
    RunCourtWindow(
        state, [](sdl::Window& window, Engine& engine) { window.Frame(engine, Clock::kFixedFrame); }, true);
}
BENCHMARK(BM_CourtPhaseWindowCameraTurning540x960)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// The same window paced as the game runs it, 60 frames a second with a sleep between them: what
// a frame costs when it starts after the processor ran something else meanwhile (on a loaded
// machine, other processes), which back-to-back frames never show.
void BM_CourtPhaseWindowPaced540x960(benchmark::State& state) {
    RunCourtWindow(state, [](sdl::Window& window, Engine& engine) { window.PacedFrame(engine); });
}
BENCHMARK(BM_CourtPhaseWindowPaced540x960)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(300)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

// The 3D raster alone, per pixel drawn: a 400 x 300 picture of a 256 x 160 texture (mostly opaque,
// clear round its edge, like a speech balloon) blended over a cleared frame, and the same area in
// one colour as a solid.
struct RasterQuad {
    std::vector<uint32_t> texels = std::vector<uint32_t>(256 * 160);
    sdl::CpuTexture texture{texels.data(), 256, 160, 256};
    sdl::DepthRaster raster;
    sdl::RasterPoint a{70, 330, 2, 0, 0}, b{470, 330, 2, 1, 0}, c{470, 630, 2, 1, 1}, d{70, 630, 2, 0, 1};
    RasterQuad() {
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 256; ++x)
                texels[size_t(y * 256 + x)] = (x < 8 || x >= 248 || y < 8 || y >= 152) ? 0u : 0xFFF0F0F0u;
        raster.Resize(540, 960);
        raster.SetStillLayer(false);  // the same quad every frame would be kept, not drawn
    }
};

void BM_RasterTexturedQuad(benchmark::State& state) {
    RasterQuad q;
    for (auto _ : state) {
        q.raster.Begin(0xFF336699u, 0, 960);
        q.raster.QueueBlended(q.a, q.b, q.c, Color::White(), &q.texture);
        q.raster.QueueBlended(q.a, q.c, q.d, Color::White(), &q.texture);
        q.raster.Finish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 400 * 300);
}
BENCHMARK(BM_RasterTexturedQuad)->Unit(benchmark::kMicrosecond);

void BM_RasterSolidQuad(benchmark::State& state) {
    RasterQuad q;
    for (auto _ : state) {
        q.raster.Begin(0xFF336699u, 0, 960);
        q.raster.QueueOpaque(q.a, q.b, q.c, 0xFFF0F0F0u);
        q.raster.QueueOpaque(q.a, q.c, q.d, 0xFFF0F0F0u);
        q.raster.Finish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 400 * 300);
}
BENCHMARK(BM_RasterSolidQuad)->Unit(benchmark::kMicrosecond);

}  // namespace
