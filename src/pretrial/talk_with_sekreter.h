// TalkWithSekreter: opens phase 0. The secretary walks in, tells the judge about the case through
// the dialogue runner, walks out, and the case file slides onto the desk while the camera turns to
// it; then the subpoena screen opens. The stamp ends the phase through LevelFinished. In the group
// that shortens the game the phase ends half a second after she starts to leave.
//
// Sections: scene content · run-time state · operations
#pragma once

#include <vector>

#include "content/records.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

namespace verdict {

class TalkWithSekreter : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<engine::GameObject> Secretary;
    engine::Handle<engine::Animator> SecretaryAnimator;
    std::vector<engine::Handle<engine::Transform>> WalkTransforms, ExitTransforms;
    engine::PathType walkPathType = engine::PathType::CatmullRom;
    float walkDuration = 3;                              // s, each walk
    engine::Handle<engine::GameObject> SecretaryBaloon;  // carries a sprite renderer
    engine::Handle<engine::Text> SecretaryText;
    engine::Handle<engine::Transform> Case_CurrentPosition;
    engine::Handle<engine::Transform> Case_DeskPositon;
    engine::Handle<engine::Camera> SubpoenaCamera;
    engine::Handle<engine::Camera> MainCamera;  // the scene's main camera when left empty
    engine::Handle<engine::GameObject> SubpoenaUI;

    // --- run-time state ---
    std::vector<engine::Vec3> WalkPositions, ExitPositions;
    DialogEventC dialogEvent;  // the case's secretary conversation

    // --- operations ---
    void InsertJsonData(const DialogEventC& conversation) { dialogEvent = conversation; }
    void LevelFinished();

    static constexpr float kAnimationFade = 1;  // s
    static constexpr float kLeaveWait = 0.5f;   // s of real time before the desk move
    static constexpr float kDeskMove = 1;       // s
    static constexpr int kPathResolution = 10;
    static constexpr float kLookAhead = 0.01f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine WalkIn();
    engine::Routine Leave();
    void OnTalkEnd();
    engine::Tween Walk(const std::vector<engine::Vec3>& points);

    bool finishReported_ = false;
};

}  // namespace verdict
