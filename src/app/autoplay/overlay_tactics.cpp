// Ads and popups: what covers the game until it is dealt with.
#include "app/autoplay/tactics.h"

namespace verdict::autoplay {

namespace {

bool AnyUnder(const Sight& sight, std::string_view prefix) {
    for (const Seen& s : sight.objects())
        if (std::string_view(s.path).starts_with(prefix)) return true;
    return false;
}

}  // namespace

bool HandleOverlays(Turn& turn) {
    const Sight& sight = turn.sight;
    // An interstitial is closed once its close control shows; until then the bot waits.
    if (AnyUnder(sight, "/HouseAds/Interstitial")) {
        if (const Seen* close = sight.Find("Close", "/HouseAds/Interstitial/Close")) turn.Press(*close);
        return true;
    }
    // A rewarded video is watched to its end; the random player sometimes closes it early.
    if (AnyUnder(sight, "/HouseAds/RewardedVideo")) {
        if (const Seen* close = sight.Find("Close", "/HouseAds/RewardedVideo/Close");
            close && !turn.policy.careful() && turn.policy.Chance(0.02))
            turn.Press(*close);
        return true;
    }
    if (const Seen* later = sight.Find("Later")) return turn.Press(*later), true;
    if (AnyUnder(sight, "/HouseAds/Privacy")) {
        if (const Seen* choice = sight.Find(turn.policy.Choose(true) ? "Accept" : "Decline"))
            return turn.Press(*choice), true;
    }
    // Short of gems: the careful player watches the video that pays them, the random one may not.
    if (const Seen* watch = sight.Find("WatchVideoButton"); watch && watch->Under("NotEnoughGemsPopup"))
        if (turn.policy.Choose(true, 0.5)) return turn.Press(*watch), true;
    for (const Seen* close : sight.All("CloseButton"))
        if (close->interactable && (close->Under("NotEnoughGemsPopup") || close->Under("NoAdsPopup")))
            return turn.Press(*close), true;
    if (const Seen* stay = sight.Find("StayButton")) return turn.Press(*stay), true;
    return false;
}

}  // namespace verdict::autoplay
