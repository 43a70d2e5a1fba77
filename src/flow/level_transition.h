// LevelTransition: the lobby's play control. It asks the boot controller for the next case and,
// in the group with FeatureRvSelection, first offers a page of special cases to unlock by a
// rewarded video.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/widgets.h"

namespace verdict {

class LevelTransition : public engine::Component {
public:
    // Child 1 is the skip control; children 2..5 the case slots (0 played mark, 1 watch group
    // whose child 1 is the watch button, 2 photo, 3 display name, 4 job line).
    engine::Handle<engine::GameObject> rvSelection;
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
