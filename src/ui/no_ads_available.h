// NoAdsAvailable: the close control of the no-ads popup. It resumes the game (an offer may have
// paused it) and hides the popup; the popup's back-stack entry stays, so a later back press
// hides the already hidden popup once more.
#pragma once

#include "platform/core/component.h"

namespace verdict {

class NoAdsAvailable : public engine::Component {
public:
    void OnClickCloseButton();
};

}  // namespace verdict
