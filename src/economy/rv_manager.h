// RVManager: the shared front for rewarded videos that unlock something. It shows a video at a
// named placement and runs one of the caller's two actions with the result; what a watched video
// grants is the caller's business. Only the latest request is remembered.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace verdict {

// The one way the game shows a rewarded video: at `location` when the SDK has one ready (log
// "Showing Add => " + location), else log "Ad not ready." and open the no-ads popup. The result
// goes to onResult while `owner` lives; when it is gone by then (the scene changed during the
// video) only the time scale is set back to 1, so the game never stays paused.
void OfferRewardedVideo(const std::string& location, engine::Component& owner,
                        std::function<void(bool watched)> onResult);

class RVManager : public engine::Component {
public:
    // The first live instance stays in use; later ones leave it alone.
    static inline engine::Handle<RVManager> rvManager;

    std::function<void()> ifSuccessfulAction;     // the video was watched to the end
    std::function<void()> ifNotSuccessfulAction;  // it was not
    std::string currentLocation;                  // placement of the latest request

    // When no video is ready the no-ads popup opens and neither action runs.
    void ShowRv(std::string location, std::function<void()> ifSuccessful,
                std::function<void()> ifNotSuccessful);
    void OnShowRvResult(bool isSuccess);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace verdict
