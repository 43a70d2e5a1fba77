// The window's cost per frame of the talking scenes outside the court: the lawyer's entrance with
// the lawyer under a typed balloon, and each of the six dates with its balloon typed, drawn with
// SDL's software renderer at the window's 540 x 960 (the same 8 ms budget as the courtroom).

#include <benchmark/benchmark.h>

#include "app/sprite_looks.h"
#include "bonus/date_level.h"
#include "content/character_template.h"
#include "content/interface_text.h"
#include "courtroom/lawyer_level.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/store/resources.h"
#include "platform/store/text_resources.h"
#include "scenes/case_characters.h"
#include "scenes/character_looks.h"
#include "scenes/date_prefab.h"
#include "scenes/lawyer_prefab.h"
#include "support/test_prefs.h"

namespace {

using namespace engine;

constexpr const char* kLine = "Good afternoon, Judge. I represent Mr. Budge. He is an honest ice cream man.";

// A scene of the shipped data with a phase copy in it, its talk drawn as it stands mid-line.
struct TalkScene {
    verdict::testing::TestPrefs prefs;
    TextResources resources{VERDICT_SOURCE_DIR "/data"};
    Engine engine;
    Text* text = nullptr;

    TalkScene() {
        SetResources(&resources);
        verdict::InterfaceText::Load(resources);
        verdict::RegisterGameSpriteArt(resources.DataDir());
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        GameObject::Create("Light")->AddComponent<Light>().transform().localRotation =
            Quat::Euler({50, -30, 0});
    }
    ~TalkScene() { SetResources(nullptr); }

    // The phase's components stay off: only the picture is measured.
    void Show(GameObject& phase, GameObject& balloon, Text& balloonText) {
        for (auto* c : phase.GetComponents<Component>())
            if (dynamic_cast<verdict::LawyerLevel*>(c) || dynamic_cast<verdict::DateLevel*>(c))
                c->SetEnabled(false);
        phase.SetActive(true);
        balloon.GetComponent<SpriteRenderer>()->color.a = 1;
        text = &balloonText;
        text->text = kLine;
        engine.Step();
    }
    void Frame(int frame) {
        text->maxVisibleCharacters = frame % 80;
        engine.Step();
    }
};

void Measure(benchmark::State& state, TalkScene& scene) {
    sdl::OffscreenCanvas canvas(540, 960);
    int frame = 0;
    for (auto _ : state) {
        scene.Frame(++frame);
        canvas.Render(scene.engine.world());
    }
    state.counters["triangles"] = double(canvas.stats().triangles);
}

void BM_LawyerEntrance540x960(benchmark::State& state) {
    TalkScene scene;
    GameObject* holder = GameObject::Create("Characters");
    GameObject* lawyer = verdict::MakeCharacterTemplate(
        verdict::MakeCharacterPrefab("Lawyer", verdict::CharacterLook("s1_lawyer")), &holder->transform());
    GameObject* phase =
        Instantiate(*verdict::MakeLawyerPhasePrefab(verdict::ReadLawyerTuning()), nullptr, false);
    auto* level = phase->GetComponent<verdict::LawyerLevel>();
    level->InitJsonData({}, lawyer);
    level->Lawyer->transform().SetPosition(level->ElevatorWalkPath->transform().GetChild(3)->position());
    scene.Show(*phase, *level->DialogueBaloon, *level->LawyerText);
    Measure(state, scene);
}

void BM_Date540x960(benchmark::State& state) {
    TalkScene scene;
    auto dates = verdict::MakeDatePhasePrefabs();
    GameObject* phase = Instantiate(*dates[size_t(state.range(0) - 1)], nullptr, false);
    auto* date = phase->GetComponent<verdict::DateLevel>();
    scene.Show(*phase, *date->dialogueBalloon, *date->dialogueText);
    Measure(state, scene);
}

BENCHMARK(BM_LawyerEntrance540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_Date540x960)
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

}  // namespace
