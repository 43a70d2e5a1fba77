// HouseAds: the built-in, offline ad network. Its ads are in-game overlays (see
// house_ad_views.h for the object names) that count real time, since the game stops its
// clock while an ad is open:
//
//   interstitial   a full-screen panel with a countdown, then a close button
//   rewarded video a progress bar over the video's length; closing early is "not watched"
//   rate us        one to five stars, or "Later"
//   privacy        accept (personalised ads) or decline (non-personalised)
//   banners        a strip of bannerHeight() at the bottom
//
// The remote configuration arrives a moment after Setup. QA settings let the automation
// driver script outcomes, and every request is recorded for tests and the driver.
//
// Sections: settings · AdsSdk · QA settings · records
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/ui/widgets.h"

namespace engine {

class World;

class HouseAds : public AdsSdk {
public:
    // --- settings ---
    struct Settings {
        float remoteConfigDelay = 0.3f;   // s of real time after Setup
        float interstitialCountdown = 3;  // s of real time before the close button shows
        float rewardedDuration = 5;       // s of real time for a whole video
        int bannerHeight = 150;           // reference pixels
        int sortingOrder = 32000;         // in front of every game canvas
    };
    enum class RewardedOutcome { kWatched, kClosed };
    enum class AdKind { kInterstitial, kRewardedVideo, kRateUs, kPrivacy };
    enum class AdResult {
        kOpen,        // still on screen
        kClosed,      // interstitial closed by the player
        kWatched,     // rewarded video to the end
        kNotWatched,  // rewarded video closed early
        kDisabled,    // interstitials switched off: nothing shown
        kNotReady,    // no rewarded video to show
        kBusy,        // another one of its kind was open: nothing shown
        kRated,       // rate us: stars given (see rating)
        kLater,       // rate us: "Later"
        kAccepted,    // privacy: personalised ads
        kDeclined,    // privacy: non-personalised ads
    };
    struct AdRecord {
        AdKind kind = AdKind::kInterstitial;
        std::string placement;  // empty for rate us and privacy
        uint64_t frame = 0;     // when it was asked for
        bool shown = false;
        AdResult result = AdResult::kOpen;
        int rating = 0;  // rate us: 1..5 stars, 0 otherwise
    };

    HouseAds() : HouseAds(Settings{}) {}
    explicit HouseAds(Settings settings);
    // Removes its overlays; requests still open are dropped without calling back, since
    // the game objects behind the callbacks may be gone already.
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    // --- AdsSdk ---
    void Setup() override;
    void SetTexts(AdTexts texts) override { texts_ = std::move(texts); }
    void Update(float realDelta) override;
    void ShowBanners() override;
    void HideBanners() override;
    bool bannersVisible() const override { return bannersShown_; }
    int bannerHeight() const override { return bannersShown_ ? settings_.bannerHeight : 0; }
    void ShowInterstitial(std::string placement, std::function<void()> onContinue) override;
    bool IsRewardedVideoReady(std::string_view placement) const override { return rewardedReady_; }
    void ShowRewardedVideo(std::string placement, std::function<void(bool watched)> onResult) override;
    void ShowRateUs() override;
    bool BackPressed() override;
    void ShowPrivacySettings(std::function<void()> onClosed = {}) override;
    Consent consent() const override { return consent_; }
    bool remoteConfigReady() const override { return remoteReady_; }

    // --- QA settings ---
    void SetRewardedReady(bool ready) { rewardedReady_ = ready; }
    // When set, a rewarded video resolves so in the frame after it opened, without a player.
    void SetRewardedOutcome(std::optional<RewardedOutcome> outcome) { rewardedOutcome_ = outcome; }
    // Off: interstitials are not shown and their continue action runs at once.
    void SetInterstitialsEnabled(bool enabled) { interstitialsEnabled_ = enabled; }
    void SetConsent(Consent consent) { consent_ = consent; }
    bool interstitialsEnabled() const { return interstitialsEnabled_; }
    std::optional<RewardedOutcome> rewardedOutcome() const { return rewardedOutcome_; }

    // --- records ---
    const std::vector<AdRecord>& records() const { return records_; }
    int ShownCount(AdKind kind) const;
    int ShownCount(AdKind kind, std::string_view placement) const;
    // The interstitial or rewarded video on screen, if any.
    std::optional<AdKind> openAd() const;
    bool rateUsOpen() const { return rateUs_.has_value(); }
    bool privacyOpen() const { return privacy_.has_value(); }
    int lastRating() const { return lastRating_; }  // stars of the last rating, 0 before any
    // The overlay canvas; null until something was shown.
    GameObject* overlayRoot() const { return root_.get(); }
    const Settings& settings() const { return settings_; }

private:
    struct FullScreenAd {
        uint64_t serial = 0;
        AdKind kind = AdKind::kInterstitial;
        size_t record = 0;
        double elapsed = 0;        // s of real time on screen
        uint64_t openedFrame = 0;  // time counts from the next frame
        std::function<void()> onContinue;
        std::function<void(bool)> onResult;
        std::optional<RewardedOutcome> scripted;
        Handle<GameObject> view;
        Handle<Text> countdown;
        Handle<GameObject> closeObject;
        Handle<Image> progress;
    };
    struct Popup {
        uint64_t serial = 0;
        size_t record = 0;
        Handle<GameObject> view;
        std::function<void()> onClosed;
    };

    Transform* EnsureRoot();
    size_t Record(AdKind kind, std::string placement, bool shown, AdResult result);
    void Bind(Button* button, std::function<void()> action);
    void OpenFullScreen(FullScreenAd ad);
    void TapClose(uint64_t serial);
    void FinishFullScreen(AdResult result);
    void RefreshView();
    void FinishRateUs(uint64_t serial, int stars);
    void FinishPrivacy(uint64_t serial, std::optional<Consent> answer);

    Settings settings_;
    AdTexts texts_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // button listeners hold a weak copy
    World* world_ = nullptr;                                 // the world the overlays live in
    Handle<GameObject> root_;
    Handle<GameObject> banner_;
    uint64_t nextSerial_ = 0;

    bool setup_ = false;
    uint64_t setupFrame_ = 0;
    double remoteElapsed_ = 0;  // s of real time since Setup
    bool remoteReady_ = false;
    bool bannersShown_ = false;
    Consent consent_ = Consent::kUnknown;
    int lastRating_ = 0;

    bool rewardedReady_ = true;
    bool interstitialsEnabled_ = true;
    std::optional<RewardedOutcome> rewardedOutcome_;

    std::optional<FullScreenAd> ad_;
    std::optional<Popup> rateUs_;
    std::optional<Popup> privacy_;
    std::vector<AdRecord> records_;
};

std::string_view AdKindName(HouseAds::AdKind kind);        // "interstitial", "rewardedVideo", ...
std::string_view AdResultName(HouseAds::AdResult result);  // "open", "closed", "watched", ...

}  // namespace engine
