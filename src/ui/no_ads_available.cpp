/*
 * Sets the time scale back to 1 and deactivates its own object.
 */
#include "ui/no_ads_available.h"

#include "platform/core/game_object.h"
#include "platform/time/clock.h"

namespace verdict {

void NoAdsAvailable::OnClickCloseButton() {
    engine::Time::SetTimeScale(1);
    gameObject().SetActive(false);
}

}  // namespace verdict
