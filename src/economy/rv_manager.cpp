/*
 * Puts one readiness check and one result path in front of the ad SDK. ShowRv stores the request
 * and passes it to OfferRewardedVideo, whose callback reaches OnShowRvResult, and that picks the
 * action to run.
 */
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
    // Compared by id, so destroying a later duplicate leaves the instance in use registered.
    if (rvManager.id() == id()) rvManager.Reset();
}

void OfferRewardedVideo(const std::string& location, engine::Component& owner,
                        std::function<void(bool watched)> onResult) {
    auto& ads = engine::Engine::Get().ads();
    if (!ads.IsRewardedVideoReady(location)) {
        Log::Info("Ad not ready.");
        if (auto* ui = GeneralUI::UI.get()) {
            ui->ShowNoAdsAvailableUI();
        } else {
            Log::Warn("{}: no GeneralUI in the scene to show the no-ads popup", owner.TypeName());
        }
        // onResult is not called on this path, so a caller cannot count on hearing back.
        return;
    }
    Log::Info("Showing Add => " + location);
    // The owner is held by handle because it may be destroyed during the video, and callbacks such
    // as ShowRv's capture a raw this.
    ads.ShowRewardedVideo(location, [alive = engine::Handle<engine::Component>(&owner),
                                     onResult = std::move(onResult)](bool watched) {
        if (alive) {
            onResult(watched);
        } else {
            engine::Time::SetTimeScale(1);
        }
    });
}

void RVManager::ShowRv(std::string location, std::function<void()> ifSuccessful,
                       std::function<void()> ifNotSuccessful) {
    // Stored before the offer, because OnShowRvResult reads these members rather than arguments.
    ifNotSuccessfulAction = std::move(ifNotSuccessful);
    currentLocation = std::move(location);
    ifSuccessfulAction = std::move(ifSuccessful);
    OfferRewardedVideo(currentLocation, *this, [this](bool watched) { OnShowRvResult(watched); });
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
    // Runs after the action, so a time scale set inside the action is replaced by 1.
    engine::Time::SetTimeScale(1);
}

}  // namespace verdict
