// AdsSdk: what the game asks of an advertising network. Every request resolves: a continue
// action or result callback is always called exactly once, at once when no ad is shown.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/event.h"

namespace engine {

// The player's answer in the privacy dialog, as the networks report it.
enum class Consent {
    kUnderAge = 0,         // UA
    kNonPersonalised = 1,  // NPA: ads without personal data
    kPersonalised = 2,     // PA
    kNotEligible = 3,      // NE: no consent needed where the player lives
    kUnknown = 4,
};
std::string_view ConsentName(Consent consent);  // "UA", "NPA", "PA", "NE", "UNKNOWN"

// The words a network's own overlays show ("Advertisement", "Later" ...), in the player's
// language: the game hands the network its lookup, since the network knows no language.
// Without one the overlays show their words as written.
struct AdTexts {
    std::function<std::string(std::string_view english)> translate;
    std::function<std::string()> font;  // the language's font; empty: the default font

    std::string operator()(std::string_view english) const {
        return translate ? translate(english) : std::string(english);
    }
    std::string Font() const { return font ? font() : std::string(); }
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Before Setup; overlays built from then on use it.
    virtual void SetTexts(AdTexts texts) {}

    virtual void Setup() = 0;
    // Once per frame from the engine's frame loop, with the frame's real time.
    virtual void Update(float realDelta) {}

    virtual void ShowBanners() = 0;
    virtual void HideBanners() = 0;
    virtual bool bannersVisible() const = 0;
    virtual int bannerHeight() const = 0;  // reference pixels; 0 while no banner shows

    // onContinue runs after the ad closed, or at once when none is shown.
    virtual void ShowInterstitial(std::string placement, std::function<void()> onContinue) = 0;
    virtual bool IsRewardedVideoReady(std::string_view placement) const = 0;
    // onResult(true) only for a video watched to the end.
    virtual void ShowRewardedVideo(std::string placement, std::function<void(bool watched)> onResult) = 0;

    virtual void ShowRateUs() = 0;
    // The back key, pressed while one of the SDK's own overlays is open: it answers the overlay
    // as its way out would and returns true, so the key goes no further.
    virtual bool BackPressed() { return false; }
    // onClosed (may be empty) runs once the dialog is gone.
    virtual void ShowPrivacySettings(std::function<void()> onClosed = {}) = 0;
    virtual Consent consent() const = 0;
    bool consentGiven() const { return consent() == Consent::kPersonalised; }

    virtual bool remoteConfigReady() const = 0;
    Event<> onRemoteConfigReady;  // raised once, when the remote configuration arrives
    // true right before every interstitial or rewarded video, false right after it closes.
    Event<bool> onPauseGameMusic;
};

}  // namespace engine
