// StampScript: the stamp. Once the camera has reached the stamp view, a tap (on the stamp, or
// anywhere in the group with OverallFineTuning) brings it down onto the paper, leaves the print,
// lifts it again and finishes the phase. It can be pressed once per case.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace verdict {

class FollowMouseWithRaycast;
class TalkWithSekreter;

class StampScript : public engine::Component {
public:
    engine::Handle<engine::Transform> Stamp_DownPosition, Stamp_UpPosition;
    engine::Handle<engine::Transform> Stamp_CurrentPosition;
    engine::Handle<engine::GameObject> Pict;  // the print, inactive at first
    engine::Handle<engine::GameObject> Kalem;
    engine::Handle<FollowMouseWithRaycast> kalemscript;
    engine::Handle<TalkWithSekreter> sekreter;
    engine::Handle<engine::GameObject> TutorialHand;

    bool isAnimating = false;  // set when the stamping starts, never cleared

    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseHalf = 1;     // s
    static constexpr float kStampMove = 1;     // s
    static constexpr float kPressHold = 1;     // s of real time before the print shows
    static constexpr float kPrintHold = 0.5f;  // s of real time
    static constexpr float kLiftHold = 0.5f;   // s of real time before the phase ends

    void OnMouseDown() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Trigger();
    engine::Routine HintPulse();
    engine::Routine Stamping();
};

}  // namespace verdict
