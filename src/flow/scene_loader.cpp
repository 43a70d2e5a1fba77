/*
 * Brings the game up from the boot scene and listens for one ad SDK event. Awake registers the
 * loader; Start then hands the ad SDK its texts, sets it up, fills in missing saved values and
 * starts the Splash coroutine, which ends by asking for the banners. WaitForRemoteConfigReady
 * works apart from that: it holds a listener from Awake to OnDestroy and turns the event into a
 * flag.
 */
#include "flow/scene_loader.h"

#include "common/pref_keys.h"
#include "localization/localization_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"

namespace verdict {

using engine::Log;

void SceneLoader::Awake() {
    Log::Info("SceneLoader:: Awake - start");
    // The first loader to wake keeps the handle. A later one leaves it alone, and the mark below
    // then goes to the registered loader's object, not to its own.
    if (!sceneLoader) sceneLoader = this;
    sceneLoader->gameObject().MarkSurvivesLoads();
    Log::Info("SceneLoader:: Awake - end");
}

void SceneLoader::InitGame() {
    auto& store = engine::Prefs();
    // kLevelIndex stands for this whole group: when it is missing, all seven values are written.
    // The keys after the block are tested one by one, so a save that lacks just one of them gets
    // just that one.
    if (!store.HasKey(prefs::kLevelIndex)) {
        store.SetInt(prefs::kTotalLevelIndex, 1);
        store.SetInt(prefs::kLevelIndex, 0);
        store.SetInt(prefs::kScenarioIndex, 0);
        store.SetInt(prefs::kIsAudioOn, 1);
        store.SetInt(prefs::kPlayedStartLevel, 0);
        store.SetInt(prefs::kIsHapticsOn, 0);
        store.SetInt(prefs::kIsVoiceOversOn, 1);
    }
    if (!store.HasKey(prefs::kHasFailed)) store.SetInt(prefs::kHasFailed, 0);
    if (!store.HasKey(prefs::kTimesProposedVip)) store.SetInt(prefs::kTimesProposedVip, 0);
    if (!store.HasKey(prefs::kTotalVipLevelIndex)) store.SetInt(prefs::kTotalVipLevelIndex, 1);
    if (!store.HasKey(prefs::kShouldSpecialCaseAppear)) store.SetInt(prefs::kShouldSpecialCaseAppear, 0);
    if (!store.HasKey(prefs::kSelectedExecution)) store.SetInt(prefs::kSelectedExecution, 1);
}

void SceneLoader::Start() {
    auto& engine = engine::Engine::Get();
    engine.targetFrameRate = 60;
    // The ad network's overlays speak the player's language through the game's lookup.
    engine.ads().SetTexts(
        {[](std::string_view english) { return Localize(english); }, [] { return LocalizedFont(); }});
    engine.ads().Setup();
    InitGame();
    Log::Info("SceneLoader:: OrvexCore.Setup");
    Log::Info("SceneLoader:: InitGame");
    StartCoroutine(Splash(), "SceneLoader.Splash");
    Log::Info("SceneLoader:: Start - end");
}

engine::Routine SceneLoader::Splash() {
    // This build has no start-up splash screen of its own; it counts as over at the first test.
    co_await engine::NextFrame{};
    Log::Info("SceneLoader:: SplashEnded");
    co_await engine::WaitSeconds{0.5f};
    engine::Engine::Get().ads().ShowBanners();
}

void WaitForRemoteConfigReady::Awake() {
    // The listener captures a handle instead of a bare this, so an event that arrives after the
    // component is gone does nothing.
    token_ = engine::Engine::Get().ads().onRemoteConfigReady.AddListener(
        [self = engine::Handle<WaitForRemoteConfigReady>(this)] {
            if (self) self->isRemoteReadyEventTriggered = true;
        });
}

void WaitForRemoteConfigReady::OnDestroy() {
    // The engine itself may already be gone at this point, so it is tested before Get().
    if (engine::Engine::current) engine::Engine::Get().ads().onRemoteConfigReady.RemoveListener(token_);
}

}  // namespace verdict
