// A headless engine with a fixed seed, a fresh preference store and the shipped data folder,
// with the real HUD built into the scene, and taps that go through the input queue the way a
// player's finger does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/pref_keys.h"
#include "content/interface_text.h"
#include "economy/money_manager.h"
#include "economy/rv_manager.h"
#include "flow/group_handler.h"
#include "flow/scenario_manager.h"
#include "platform/core/rect_transform.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/house_ads.h"
#include "platform/store/resources.h"
#include "platform/ui/screen_query.h"
#include "scenes/hud_prefab.h"
#include "support/test_prefs.h"
#include "ui/general_ui.h"

namespace verdict::testing {

inline constexpr uint64_t kTestSeed = 7;

struct EngineFixture : ::testing::Test {
    TestPrefs prefs;
    engine::TextResources resources{VERDICT_DATA_DIR};
    engine::Engine engine{{.seed = kTestSeed}};

    void SetUp() override {
        engine::SetResources(&resources);
        InterfaceText::Load(resources);
        GroupHandler::ResetToDefaults();
        engine::Log::Clear();
    }
    void TearDown() override {
        GroupHandler::ResetToDefaults();
        InterfaceText::Clear();
        engine::SetResources(nullptr);
    }

    engine::HouseAds& ads() { return static_cast<engine::HouseAds&>(engine.ads()); }
    int Balance() { return prefs->GetInt(prefs::kMoneyAmount); }

    // Seconds of headless frames (1/60 s each), rounded to whole frames.
    void Seconds(double s) { engine.Step(int(s * 60 + 0.5)); }

    bool Logged(std::string_view text) const {
        for (auto& line : engine::Log::Lines())
            if (line.text == text) return true;
        return false;
    }
    int CountLogged(std::string_view text) const {
        int n = 0;
        for (auto& line : engine::Log::Lines()) n += line.text == text;
        return n;
    }

    // Press and release over the middle of what the player sees of `object`.
    void Tap(const engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(engine::IsVisibleOnScreen(*object)) << object->Path() << " is not visible";
        const engine::Vec2 at = object->rectTransform()->CanvasRect().Center();
        engine.input().QueuePointer(engine::PointerPhase::Down, at);
        engine.Step();
        engine.input().QueuePointer(engine::PointerPhase::Up, at);
        engine.Step();
    }
};

struct HudFixture : EngineFixture {
    engine::GameObject* hud = nullptr;
    GeneralUI* ui = nullptr;
    MoneyManager* money = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        hud = BuildHud();
        ui = hud->GetComponent<GeneralUI>();
        money = hud->GetComponent<MoneyManager>();
        engine.Step();  // Start: first-run balance and counter
    }

    engine::GameObject* Find(std::string_view path) const {
        auto* t = hud->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    engine::Text* TextAt(std::string_view path) const {
        auto* go = Find(path);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    }
    std::string Counter() const { return money->moneyTmp->text; }
    bool Shown(std::string_view path) const {
        auto* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

// The HUD with a case scene's scenario manager beside it. The manager's object stays inactive, so
// it loads no case: tests hand it what they need.
struct HudCaseFixture : HudFixture {
    ScenarioManager* manager = nullptr;

    void SetUp() override {
        ScenarioManager::_instance = nullptr;
        HudFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("ScenarioManager");
        go->SetActive(false);
        manager = &go->AddComponent<ScenarioManager>();
        ScenarioManager::_instance = manager;
    }
    void TearDown() override {
        ScenarioManager::_instance = nullptr;
        HudFixture::TearDown();
    }
};

}  // namespace verdict::testing
