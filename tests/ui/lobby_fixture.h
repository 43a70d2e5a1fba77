// The shipped lobby scene built headless on a fresh save, with taps through the input queue.
#pragma once

#include <string_view>

#include "economy/decoration_ui.h"
#include "economy/office.h"
#include "platform/core/world.h"
#include "scenes/lobby_scene.h"
#include "ui/hud_fixture.h"
#include "ui/lobby_ui.h"

namespace verdict::testing {

struct LobbyFixture : EngineFixture {
    LobbyUI* lobby = nullptr;
    Office* office = nullptr;
    DecorationUI* decorations = nullptr;
    MoneyManager* money = nullptr;

    // Saved values to start from, written before the lobby is built.
    virtual void Prepare() {}

    void SetUp() override {
        EngineFixture::SetUp();
        Prepare();
        {
            engine::World::BuildScope scope(engine::World::Get());
            BuildLobbyScene();
        }
        auto& world = engine::World::Get();
        lobby = world.FindObjectOfType<LobbyUI>(true);
        office = world.FindObjectOfType<Office>(true);
        decorations = world.FindObjectOfType<DecorationUI>(true);
        money = MoneyManager::instance.get();
        engine.Step(2);
        ASSERT_TRUE(lobby && office && decorations && money);
    }

    // The active object at that path, or null.
    engine::GameObject* At(std::string_view path) const { return engine::World::Get().Find(path); }
    bool Shown(std::string_view path) const { return At(path) != nullptr; }
    void TapPath(std::string_view path) { Tap(At(path)); }
    void SetBalance(int gems) {
        prefs->SetInt(prefs::kMoneyAmount, gems);
        Seconds(0.1);
    }
};

}  // namespace verdict::testing
