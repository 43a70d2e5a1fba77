// Animation mixer costs per frame: a crowd of characters cross-fading on two layers
// (target: 16 animators, Advance + Blend <= 10 us).

#include <benchmark/benchmark.h>

#include "platform/anim/animator.h"
#include "platform/engine.h"

namespace {

void BM_AnimatorFrame(benchmark::State& state) {
    engine::Engine e;
    engine::AnimationClips library;
    library.Add(engine::AnimationClip::Create("idle", 2.f, true));
    library.Add(engine::AnimationClip::Create("talk", 1.5f, true));
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto& a = engine::GameObject::Create("character")->AddComponent<engine::Animator>();
        a.AddClips(library);
        a.SetLayerMask(1, {"upper"});
        animators.push_back(&a);
    }
    // Starting at 1 makes the very first iteration satisfy frame % 60 == 1, so fades begin at
    // once.
    uint64_t frame = 1;
    for (auto _ : state) {
        for (auto* a : animators) {
            // A fade lasts 1 s, or 60 steps of 1/60 s, so the next starts as the last runs out and
            // blending stays busy. At frame 1 the default layer fades to idle and layer 1 to talk;
            // at frame 61 they swap clips.
            if (frame % 60 == 1) {
                a->CrossFade(frame % 120 == 1 ? "idle" : "talk", 1.f);
                a->CrossFade(frame % 120 == 1 ? "talk" : "idle", 1.f, 1);
            }
            a->Advance(1.0 / 60.0, frame);
            benchmark::DoNotOptimize(a->Blend(0));
        }
        ++frame;
    }
}
BENCHMARK(BM_AnimatorFrame)->Arg(16);

}  // namespace
