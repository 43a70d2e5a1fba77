#include "economy/rv_manager.h"

#include "platform/engine.h"
#include "platform/log/log.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

void RVManager::Awake() {
    if (!rvManager) rvManager = this;
}

void RVManager::OnDestroy() {
    if (rvManager.id() == id()) rvManager.Reset();
}

void RVManager::ShowRv(std::string location, std::function<void()> ifSuccessful,
                       std::function<void()> ifNotSuccessful) {
    ifNotSuccessfulAction = std::move(ifNotSuccessful);
    currentLocation = std::move(location);
    ifSuccessfulAction = std::move(ifSuccessful);

    auto& ads = engine::Engine::Get().ads();
    if (!ads.IsRewardedVideoReady(currentLocation)) {
        Log::Info("Ad not ready.");
        if (auto* ui = GeneralUI::UI.get()) {
            ui->ShowNoAdsAvailableUI();
        } else {
            Log::Warn("RVManager: no GeneralUI in the scene to show the no-ads popup");
        }
        return;
    }
    Log::Info("Showing Add => " + currentLocation);
    ads.ShowRewardedVideo(currentLocation, [self = engine::Handle<RVManager>(this)](bool watched) {
        if (auto* manager = self.get()) {
            manager->OnShowRvResult(watched);
        } else {
            engine::Time::SetTimeScale(1);  // the scene went away meanwhile; never stay paused
        }
    });
}

void RVManager::OnShowRvResult(bool isSuccess) {
    if (isSuccess) {
        Log::Info(currentLocation + " unlocked with watching add.");
        // A copy: the action may start a new request, which replaces the stored one.
        if (auto action = ifSuccessfulAction) action();
    } else {
        Log::Info("User didn't watch add, " + currentLocation);
        if (auto action = ifNotSuccessfulAction) action();
    }
    engine::Time::SetTimeScale(1);
}

}  // namespace verdict
