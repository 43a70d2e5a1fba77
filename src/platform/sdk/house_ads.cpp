/*
 * Shows banners, full-screen ads and two popups from widget trees built on demand, and records
 * every request except those for banners. One full-screen ad at a time lives in ad_, while the
 * rate-us popup and the privacy dialog have slots of their own. Update moves the ad's time on; a
 * tap, the back key, the end of a video or a destroyed view leads to a Finish method, which
 * empties the slot, completes the record, removes the view and then runs the game's callback.
 * Serial numbers tie each button to the overlay it was built for.
 */
#include "platform/sdk/house_ads.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/sdk/house_ad_views.h"
#include "platform/time/clock.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;  // s; frame deltas summed in floating point land just short

// Stays 0 without a clock; the frame comparisons in Update then see no new frame, and neither ads
// nor the remote configuration advance.
uint64_t CurrentFrame() {
    return Clock::current ? Clock::current->frameCount() : 0;
}

// A throwing game callback must not leave the ad network half closed.
template <class F>
void SafeCall(std::string_view what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("HouseAds: {} threw: {}", what, e.what());
    } catch (...) {
        // Something not derived from std::exception was thrown, so there is no message to print.
        Log::Error("HouseAds: {} threw", what);
    }
}

// Destroyed, or on its way out at the end of this frame.
bool Gone(const Handle<GameObject>& view) {
    return !view || view->IsDestroying();
}

void RemoveView(const Handle<GameObject>& view) {
    if (GameObject* go = view.get()) {
        go->SetActive(false);  // gone from sight and taps at once; destroyed at the end of the frame
        Destroy(go);
    }
}

}  // namespace

HouseAds::HouseAds(Settings settings) : settings_(settings) {}

HouseAds::~HouseAds() {
    // Expires the token that Bind's listeners check, so a button that outlives this object no
    // longer calls into it.
    alive_.reset();
    // Only touch the overlays while their world is still the running one; after it is gone
    // a handle could resolve in another world.
    if (world_ && World::current == world_) RemoveView(root_);
}

// --- overlays ---

Transform* HouseAds::EnsureRoot() {
    // The world is compared before the handle is looked at, since a handle from an earlier world
    // could resolve to an unrelated object in this one.
    if (World::current && World::current == world_ && !Gone(root_)) return &root_->transform();
    if (!World::current) return nullptr;
    world_ = World::current;
    root_ = &house_ads::BuildRoot(settings_.sortingOrder);
    // The old banner belonged to the lost canvas. With the handle cleared, ShowBanners builds a
    // new one unless the lines below have already done so.
    banner_ = nullptr;
    // The canvas was lost (a new world, or someone destroyed it): banners come back with it.
    if (bannersShown_)
        banner_ = &house_ads::BuildBanner(root_->transform(), float(settings_.bannerHeight), texts_);
    return &root_->transform();
}

// The actions capture a raw `this`; the weak token lets the listener find out whether that object
// still exists before it runs them.
void HouseAds::Bind(Button* button, std::function<void()> action) {
    if (!button) return;
    std::weak_ptr<int> alive = alive_;
    button->onClick.AddListener([alive, action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

// Returns an index rather than a reference, which stays right while later requests append to the
// list. An overlay keeps it and the Finish methods fill in the result through it.
size_t HouseAds::Record(AdKind kind, std::string placement, bool shown, AdResult result) {
    records_.push_back({kind, std::move(placement), CurrentFrame(), shown, result, 0});
    return records_.size() - 1;
}

// --- set-up and the frame ---

void HouseAds::Setup() {
    if (setup_) {
        Log::Warn("HouseAds: Setup called again; ignored");
        return;
    }
    setup_ = true;
    setupFrame_ = CurrentFrame();
    Log::Info("HouseAds: set up");
}

void HouseAds::Update(float realDelta) {
    const uint64_t frame = CurrentFrame();
    // A NaN, infinite or negative frame time counts as zero, so it can neither spoil the running
    // sums nor turn a countdown back.
    const double delta = std::isfinite(realDelta) && realDelta > 0 ? realDelta : 0.0;

    // The frame of Setup itself does not count, so even a delay of 0 raises the event on a later
    // frame, after the game had time to add its listeners.
    if (setup_ && !remoteReady_ && frame != setupFrame_) {
        remoteElapsed_ += delta;
        if (remoteElapsed_ + kTimeEpsilon >= settings_.remoteConfigDelay) {
            // Set before the event, so a listener already finds the flag up and a second raise is
            // blocked.
            remoteReady_ = true;
            Log::Info("HouseAds: remote configuration ready");
            SafeCall("a remote configuration listener", [&] { onRemoteConfigReady.Invoke(); });
        }
    }

    // The game is still owed its callback when something else destroyed the view. A video ended
    // this way earns no reward, however far it had played.
    if (ad_ && Gone(ad_->view)) {
        Log::Warn("HouseAds: the {} overlay was destroyed while open; treated as closed",
                  AdKindName(ad_->kind));
        FinishFullScreen(ad_->kind == AdKind::kInterstitial ? AdResult::kClosed : AdResult::kNotWatched);
    } else if (ad_ && frame != ad_->openedFrame) {
        if (ad_->scripted) {
            FinishFullScreen(*ad_->scripted == RewardedOutcome::kWatched ? AdResult::kWatched
                                                                         : AdResult::kNotWatched);
        } else {
            ad_->elapsed += delta;
            RefreshView();
            // Only videos end by themselves; an interstitial waits for its close button or the
            // back key. This comes last in the branch because the callbacks may already have put
            // another ad into ad_.
            if (ad_->kind == AdKind::kRewardedVideo &&
                ad_->elapsed + kTimeEpsilon >= settings_.rewardedDuration)
                FinishFullScreen(AdResult::kWatched);
        }
    }

    // A popup whose view vanished gets the mildest answer: "Later" for rate us, no change of
    // consent for privacy.
    if (rateUs_ && Gone(rateUs_->view)) FinishRateUs(rateUs_->serial, 0);
    if (privacy_ && Gone(privacy_->view)) FinishPrivacy(privacy_->serial, std::nullopt);
}

// --- banners ---

void HouseAds::ShowBanners() {
    Transform* root = EnsureRoot();
    if (!root) {
        Log::Warn("HouseAds: no world to show banners in");
        return;
    }
    // After a lost canvas EnsureRoot may just have rebuilt the banner; this test then finds it
    // alive and avoids a second one. A merely hidden banner is reused.
    if (Gone(banner_)) banner_ = &house_ads::BuildBanner(*root, float(settings_.bannerHeight), texts_);
    banner_->SetActive(true);
    bannersShown_ = true;
}

void HouseAds::HideBanners() {
    if (GameObject* banner = banner_.get()) banner->SetActive(false);
    // Also keeps EnsureRoot from bringing the banner back with a new canvas.
    bannersShown_ = false;
}

// --- interstitials and rewarded videos ---

void HouseAds::ShowInterstitial(std::string placement, std::function<void()> onContinue) {
    // Handles every refusal: log while the placement can still be read, move it into the record,
    // then call the game at once. The callback comes last, so it may ask for another ad.
    auto skip = [&](AdResult why, std::string_view reason) {
        Log::Info("HouseAds: interstitial '{}' not shown ({})", placement, reason);
        Record(AdKind::kInterstitial, std::move(placement), false, why);
        if (onContinue) SafeCall("an interstitial's continue action", onContinue);
    };
    if (!interstitialsEnabled_) return skip(AdResult::kDisabled, "interstitials are off");
    if (ad_) return skip(AdResult::kBusy, "another ad is open");
    // Asked for only after the cheap refusals, as it may build the canvas.
    Transform* root = EnsureRoot();
    if (!root) return skip(AdResult::kBusy, "no world to show it in");

    FullScreenAd ad;
    ad.kind = AdKind::kInterstitial;
    ad.onContinue = std::move(onContinue);
    house_ads::InterstitialView view = house_ads::BuildInterstitial(*root, placement, texts_);
    ad.view = view.root;
    ad.countdown = view.countdown;
    ad.closeObject = view.closeObject;
    // A fresh number for each overlay. A late tap on the previous one carries the old number, and
    // TapClose drops it.
    ad.serial = ++nextSerial_;
    Bind(view.close.get(), [this, serial = ad.serial] { TapClose(serial); });
    Log::Info("HouseAds: interstitial '{}' shown", placement);
    // The placement is moved away here, so the view and the log line above have to read it first.
    ad.record = Record(AdKind::kInterstitial, std::move(placement), true, AdResult::kOpen);
    OpenFullScreen(std::move(ad));
}

void HouseAds::ShowRewardedVideo(std::string placement, std::function<void(bool watched)> onResult) {
    auto skip = [&](AdResult why, std::string_view reason) {
        Log::Info("HouseAds: rewarded video '{}' not shown ({})", placement, reason);
        Record(AdKind::kRewardedVideo, std::move(placement), false, why);
        if (onResult) SafeCall("a rewarded video's result callback", [&] { onResult(false); });
    };
    if (!rewardedReady_) return skip(AdResult::kNotReady, "no video ready");
    if (ad_) return skip(AdResult::kBusy, "another ad is open");
    Transform* root = EnsureRoot();
    if (!root) return skip(AdResult::kBusy, "no world to show it in");

    FullScreenAd ad;
    ad.kind = AdKind::kRewardedVideo;
    ad.onResult = std::move(onResult);
    // Copied when the video opens: changing the scripted outcome later affects only the next
    // video. Left empty, the video plays for its full duration.
    ad.scripted = rewardedOutcome_;
    house_ads::RewardedView view = house_ads::BuildRewarded(*root, placement, texts_);
    ad.view = view.root;
    ad.progress = view.progressFill;
    ad.serial = ++nextSerial_;
    Bind(view.close.get(), [this, serial = ad.serial] { TapClose(serial); });
    Log::Info("HouseAds: rewarded video '{}' shown", placement);
    ad.record = Record(AdKind::kRewardedVideo, std::move(placement), true, AdResult::kOpen);
    OpenFullScreen(std::move(ad));
}

void HouseAds::OpenFullScreen(FullScreenAd ad) {
    ad.openedFrame = CurrentFrame();
    // Stored before the event, so a listener that asks for an ad is told another one is open. The
    // refresh shows the starting state without waiting for the next Update.
    ad_ = std::move(ad);
    RefreshView();
    SafeCall("a pause-game-music listener", [&] { onPauseGameMusic.Invoke(true); });
}

void HouseAds::RefreshView() {
    if (!ad_) return;
    if (ad_->kind == AdKind::kInterstitial) {
        const double remaining = settings_.interstitialCountdown - ad_->elapsed;
        const bool counting = remaining > kTimeEpsilon;
        // Shows whole seconds, rounded up. With a countdown of 5 and 1.9999999 s elapsed,
        // 3.0000001 remain; subtracting the epsilon makes that 3 where a bare ceil would jump to
        // 4. While counting, the result is at least 1, so no 0 appears before the text empties and
        // the close button shows.
        if (Text* t = ad_->countdown.get())
            t->text = counting ? std::to_string(int(std::ceil(remaining - kTimeEpsilon))) : "";
        if (GameObject* close = ad_->closeObject.get()) close->SetActive(!counting);
    } else if (Image* fill = ad_->progress.get()) {
        const double duration = settings_.rewardedDuration;
        // A duration of zero or less shows a full bar instead of dividing by it.
        fill->fillAmount = duration > 0 ? float(std::clamp(ad_->elapsed / duration, 0.0, 1.0)) : 1.f;
    }
}

void HouseAds::TapClose(uint64_t serial) {
    if (!ad_ || ad_->serial != serial) return;  // a stale tap on an overlay already closing
    if (ad_->kind == AdKind::kInterstitial) {
        // The button is still hidden at this point, but the back key comes through here too and
        // must not cut the countdown short.
        if (ad_->elapsed + kTimeEpsilon < settings_.interstitialCountdown) {
            Log::Debug("HouseAds: interstitial close tapped during the countdown; ignored");
            return;
        }
        FinishFullScreen(AdResult::kClosed);
    } else {
        FinishFullScreen(AdResult::kNotWatched);
    }
}

// Needs an open ad; the callers check ad_ first. The music event goes out before the game's own
// callback, and that callback comes last, when the slot is free again.
void HouseAds::FinishFullScreen(AdResult result) {
    FullScreenAd ad = std::move(*ad_);
    ad_.reset();  // before any callback, which may well ask for the next ad
    // Used only up to the log line: the callbacks below may append records, and a reference could
    // dangle after that.
    AdRecord& record = records_[ad.record];
    record.result = result;
    RemoveView(ad.view);
    Log::Info("HouseAds: {} '{}' {}", AdKindName(ad.kind), record.placement, AdResultName(result));
    SafeCall("a pause-game-music listener", [&] { onPauseGameMusic.Invoke(false); });
    if (ad.kind == AdKind::kInterstitial) {
        if (ad.onContinue) SafeCall("an interstitial's continue action", ad.onContinue);
    } else if (ad.onResult) {
        SafeCall("a rewarded video's result callback", [&] { ad.onResult(result == AdResult::kWatched); });
    }
}

// --- rate us and privacy ---

void HouseAds::ShowRateUs() {
    // Only another rate-us popup counts as busy here; an open full-screen ad does not block it.
    if (rateUs_) {
        Record(AdKind::kRateUs, {}, false, AdResult::kBusy);
        return;
    }
    Transform* root = EnsureRoot();
    if (!root) {
        Record(AdKind::kRateUs, {}, false, AdResult::kBusy);
        return;
    }
    house_ads::RateUsView view = house_ads::BuildRateUs(*root, texts_);
    // The braces fill serial, record index, view and close action in that order; rate us has no
    // close action.
    Popup popup{++nextSerial_, Record(AdKind::kRateUs, {}, true, AdResult::kOpen), view.root, {}};
    // `stars` is captured by value as i + 1, so Star1 reports 1 and Star5 reports 5, while 0 stays
    // free for "Later".
    for (int i = 0; i < 5; ++i)
        Bind(view.stars[size_t(i)].get(),
             [this, serial = popup.serial, stars = i + 1] { FinishRateUs(serial, stars); });
    Bind(view.later.get(), [this, serial = popup.serial] { FinishRateUs(serial, 0); });
    rateUs_ = std::move(popup);
    Log::Info("HouseAds: rate-us popup shown");
}

// Like a phone's back key on a system dialog: a full-screen ad closes as its close button would
// (an interstitial not before its countdown ends), rate us means "Later", and the privacy
// dialog closes leaving the consent as it was.
bool HouseAds::BackPressed() {
    // One press answers one overlay, the full-screen ad before the popups. The key counts as used
    // even when the countdown refuses the close, so it does not reach the game.
    if (ad_) {
        TapClose(ad_->serial);
        return true;
    }
    if (rateUs_) {
        FinishRateUs(rateUs_->serial, 0);
        return true;
    }
    if (privacy_) {
        FinishPrivacy(privacy_->serial, std::nullopt);
        return true;
    }
    return false;
}

void HouseAds::FinishRateUs(uint64_t serial, int stars) {
    // Ignores a second answer and a tap from an earlier popup alike.
    if (!rateUs_ || rateUs_->serial != serial) return;
    Popup popup = std::move(*rateUs_);
    rateUs_.reset();
    AdRecord& record = records_[popup.record];
    record.result = stars > 0 ? AdResult::kRated : AdResult::kLater;
    record.rating = stars;
    // "Later" leaves the previous rating in place.
    if (stars > 0) lastRating_ = stars;
    RemoveView(popup.view);
    Log::Info("HouseAds: rate-us popup closed ({} stars)", stars);
}

void HouseAds::ShowPrivacySettings(std::function<void()> onClosed) {
    // A null root stands for both refusals, a dialog already open and no world to show one in.
    // Either way the close action runs at once and is not attached to the open dialog.
    Transform* root = privacy_ ? nullptr : EnsureRoot();
    if (!root) {
        Record(AdKind::kPrivacy, {}, false, AdResult::kBusy);
        if (onClosed) SafeCall("the privacy dialog's close action", onClosed);
        return;
    }
    house_ads::PrivacyView view = house_ads::BuildPrivacy(*root, texts_);
    Popup popup{++nextSerial_, Record(AdKind::kPrivacy, {}, true, AdResult::kOpen), view.root,
                std::move(onClosed)};
    Bind(view.accept.get(), [this, serial = popup.serial] { FinishPrivacy(serial, Consent::kPersonalised); });
    Bind(view.decline.get(),
         [this, serial = popup.serial] { FinishPrivacy(serial, Consent::kNonPersonalised); });
    privacy_ = std::move(popup);
    Log::Info("HouseAds: privacy dialog shown");
}

// An empty answer means the dialog closed without a choice, by the back key or because its view
// was destroyed.
void HouseAds::FinishPrivacy(uint64_t serial, std::optional<Consent> answer) {
    if (!privacy_ || privacy_->serial != serial) return;
    Popup popup = std::move(*privacy_);
    privacy_.reset();
    AdRecord& record = records_[popup.record];
    if (answer) {
        consent_ = *answer;
        record.result = *answer == Consent::kPersonalised ? AdResult::kAccepted : AdResult::kDeclined;
    } else {
        record.result = AdResult::kClosed;  // the dialog vanished; consent unchanged
    }
    RemoveView(popup.view);
    Log::Info("HouseAds: privacy dialog closed, consent {}", ConsentName(consent_));
    // Runs last, with the slot empty and the consent stored, so the action sees the new answer and
    // may open the dialog again.
    if (popup.onClosed) SafeCall("the privacy dialog's close action", popup.onClosed);
}

// --- records ---

int HouseAds::ShownCount(AdKind kind) const {
    // Refused requests are recorded as well, with `shown` false, so they have to be filtered out.
    return int(std::count_if(records_.begin(), records_.end(),
                             [&](const AdRecord& r) { return r.shown && r.kind == kind; }));
}

int HouseAds::ShownCount(AdKind kind, std::string_view placement) const {
    return int(std::count_if(records_.begin(), records_.end(), [&](const AdRecord& r) {
        return r.shown && r.kind == kind && r.placement == placement;
    }));
}

// Reports full-screen ads only; an open popup does not count.
std::optional<HouseAds::AdKind> HouseAds::openAd() const {
    if (!ad_) return std::nullopt;
    return ad_->kind;
}

std::string_view AdKindName(HouseAds::AdKind kind) {
    switch (kind) {
        case HouseAds::AdKind::kInterstitial:
            return "interstitial";
        case HouseAds::AdKind::kRewardedVideo:
            return "rewardedVideo";
        case HouseAds::AdKind::kRateUs:
            return "rateUs";
        case HouseAds::AdKind::kPrivacy:
            return "privacy";
    }
    return "unknown";
}

std::string_view AdResultName(HouseAds::AdResult result) {
    using R = HouseAds::AdResult;
    switch (result) {
        case R::kOpen:
            return "open";
        case R::kClosed:
            return "closed";
        case R::kWatched:
            return "watched";
        case R::kNotWatched:
            return "notWatched";
        case R::kDisabled:
            return "disabled";
        case R::kNotReady:
            return "notReady";
        case R::kBusy:
            return "busy";
        case R::kRated:
            return "rated";
        case R::kLater:
            return "later";
        case R::kAccepted:
            return "accepted";
        case R::kDeclined:
            return "declined";
    }
    return "unknown";
}

}  // namespace engine
