// LevelTransition: the lobby's play control. It asks the boot controller for the next case and,
// in the group with FeatureRvSelection, first offers a page of special cases to unlock by a
// rewarded video.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/widgets.h"

namespace verdict {

// One case on the special-case selection page, as its builder hands it over.
struct RvSelectionSlot {
    engine::Handle<engine::GameObject> slot;
    engine::Handle<engine::GameObject> playedMark;  // shown for a case already played
    engine::Handle<engine::GameObject> watchGroup;  // hidden for a case already played
    engine::Handle<engine::Button> watchButton;
    engine::Handle<engine::Image> photo;
    engine::Handle<engine::Text> textName, job;
};

class LevelTransition : public engine::Component {
public:
    engine::Handle<engine::GameObject> rvSelection;  // the page
    engine::Handle<engine::Button> rvSelectionSkip;  // shown skipTextAppearTime after the page opens
    std::vector<RvSelectionSlot> rvSelectionSlots;   // the page's places, at most four are used
    engine::Handle<engine::Button> playButton;
    int skipTextAppearTime = 3;  // s before the popup's skip control shows

    void NextLevel();
    void Transition();
    void ShowPopUpForRvSelection();
    void PrepareRvSelection();
    void SkipTextAppear();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace verdict
