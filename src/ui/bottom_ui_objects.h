// BottomUIObjects: lifts a bottom-anchored interface element above the advertising banner once,
// when it starts: by the banner's height plus a margin, or by a fixed amount while no banner
// height is known.
#pragma once

#include "platform/core/component.h"

namespace verdict {

class BottomUIObjects : public engine::Component {
public:
    static constexpr float kMargin = 75;         // canvas units above the banner
    static constexpr float kNoBannerLift = 225;  // canvas units while the banner reports 0

    // How far an element moves up for a banner of that height.
    static float LiftFor(int bannerHeight);

protected:
    void Start() override;
};

}  // namespace verdict
