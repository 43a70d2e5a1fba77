// The interface objects of the built-in ad network: plain widget trees under one canvas
// that survives scene loads. Object names are fixed so the automation driver can tap them:
//
//   /HouseAds/Banner
//   /HouseAds/Interstitial/{Title, Countdown, Close}
//   /HouseAds/RewardedVideo/{Title, Progress/Fill, Close}
//   /HouseAds/RateUs/Box/{Title, Star1 .. Star5, Later}
//   /HouseAds/Privacy/Box/{Title, Accept, Decline}
#pragma once

#include <array>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/ui/widgets.h"

namespace engine::house_ads {

inline constexpr const char* kRootName = "HouseAds";

struct InterstitialView {
    Handle<GameObject> root;
    Handle<Text> countdown;
    Handle<GameObject> closeObject;  // hidden until the countdown ends
    Handle<Button> close;
};

struct RewardedView {
    Handle<GameObject> root;
    Handle<Image> progressFill;  // fillAmount 0..1
    Handle<Button> close;
};

struct RateUsView {
    Handle<GameObject> root;
    std::array<Handle<Button>, 5> stars;  // one to five stars
    Handle<Button> later;
};

struct PrivacyView {
    Handle<GameObject> root;
    Handle<Button> accept;
    Handle<Button> decline;
};

// The canvas everything hangs under, in front of the game (sortingOrder).
GameObject& BuildRoot(int sortingOrder);
// Their words go through `say` (the game's lookup); the placement names stay as they are.
GameObject& BuildBanner(Transform& root, float height, const AdTexts& say);
InterstitialView BuildInterstitial(Transform& root, std::string_view placement, const AdTexts& say);
RewardedView BuildRewarded(Transform& root, std::string_view placement, const AdTexts& say);
RateUsView BuildRateUs(Transform& root, const AdTexts& say);
PrivacyView BuildPrivacy(Transform& root, const AdTexts& say);

}  // namespace engine::house_ads
