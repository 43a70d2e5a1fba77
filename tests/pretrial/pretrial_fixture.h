// A headless engine with a scenario manager that serves clips, voice and ads but loads no case
// (its Start is switched off), for tests of single pre-trial components. A finished phase shows
// as "levelIndex" going up by one; interstitials close at once.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/scenario_manager.h"
#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {

struct PretrialFixture : EngineFixture {
    ScenarioManager* manager = nullptr;
    engine::AudioSource* voice = nullptr;
    engine::Camera* mainCamera = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        ads().SetInterstitialsEnabled(false);
        prefs->SetInt(prefs::kTotalLevelIndex, 20);  // past the missions that ask for a rating
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        mainCamera = &cameraObject->AddComponent<engine::Camera>();
        auto* go = engine::GameObject::Create("Scenario Manager");
        manager = &go->AddComponent<ScenarioManager>();
        manager->SetEnabled(false);  // no case file to read
        voice = &engine::GameObject::Create("Voice", &go->transform())->AddComponent<engine::AudioSource>();
        manager->audioSource = voice;
        for (const char* name : {"walk", "talk", "idle"})
            manager->animations[name] = engine::AnimationClip::Create(name, 1, true);
    }

    // A silent clip of the given length.
    static ClipRef Clip(std::string name, float seconds) {
        return engine::AudioClip::FromSamples(std::move(name),
                                              std::vector<float>(size_t(seconds * 1000), 0.f), 1000);
    }
    // Interstitials asked for at a placement (shown or not: the fixture switches them off).
    int Requested(std::string_view placement) {
        int n = 0;
        for (const auto& r : ads().records())
            n += r.kind == engine::HouseAds::AdKind::kInterstitial && r.placement == placement;
        return n;
    }
    int PhasesFinished() { return prefs->GetInt(prefs::kLevelIndex); }
    // Steps until pred holds (at most `limit` seconds); returns the seconds it took.
    template <class Pred>
    double SecondsUntil(Pred pred, double limit = 30) {
        const double start = engine.clock().realTime();
        while (!pred() && engine.clock().realTime() - start < limit) engine.Step();
        return engine.clock().realTime() - start;
    }
};

}  // namespace verdict::testing
