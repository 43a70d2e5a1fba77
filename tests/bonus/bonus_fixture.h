// The HUD and a case scene's scenario manager (serving clips, voice, ads and the reward screen but
// loading no case), the camera, and the shipped bonus tuning, for tests of the bonus levels built
// from their real templates. A finished level shows as "levelIndex" going up by one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/scenario_manager.h"
#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/sdk/jsonl_analytics.h"
#include "scenes/bonus_tuning.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {

struct BonusFixture : HudCaseFixture {
    engine::AudioSource* voice = nullptr;
    BonusTuning tuning;

    void SetUp() override {
        HudCaseFixture::SetUp();
        ads().SetInterstitialsEnabled(false);
        prefs->SetInt(prefs::kTotalLevelIndex, 20);  // past the missions that ask for a rating
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        voice =
            &engine::GameObject::Create("Voice", &manager->transform())->AddComponent<engine::AudioSource>();
        manager->audioSource = voice;
        manager->isAudioOn = true;
        for (const char* name : {"idle", "walk", "happywalk", "talk", "talk1", "talk2", "cheer", "cry"})
            manager->animations[name] = engine::AnimationClip::Create(name, 1, true);
        manager->levelCompletedUITemplate =
            std::make_shared<const engine::Prefab>(engine::Prefab{"Reward", [](engine::GameObject&) {}});
        tuning = ReadBonusTuning();
    }

    static ClipRef Clip(std::string name, float seconds) {
        return engine::AudioClip::FromSamples(std::move(name),
                                              std::vector<float>(size_t(seconds * 1000), 0.f), 1000);
    }
    int PhasesFinished() { return prefs->GetInt(prefs::kLevelIndex); }
    // Interstitials asked for at a placement (shown or not: the fixture switches them off).
    int Interstitials(std::string_view placement) {
        int n = 0;
        for (const auto& r : ads().records())
            n += r.kind == engine::HouseAds::AdKind::kInterstitial && r.placement == placement;
        return n;
    }
    // The mission types of the analytics events called `name` ("missionStarted", "missionComplete").
    std::vector<std::string> Missions(const std::string& name) {
        std::vector<std::string> types;
        for (const auto& e : static_cast<engine::JsonlAnalytics&>(engine.analytics()).Events())
            if (e.name == name) types.push_back(e.params.value("missionType", ""));
        return types;
    }
    // Steps until pred holds (at most `limit` seconds); the seconds it took.
    template <class Pred>
    double SecondsUntil(Pred pred, double limit = 30) {
        const double start = engine.clock().realTime();
        while (!pred() && engine.clock().realTime() - start < limit) engine.Step();
        return engine.clock().realTime() - start;
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
};

}  // namespace verdict::testing
