// LawyerLevel: phase 2 of a case. The defence lawyer arrives through the lift or from the left
// or the right, talks with the judge through the dialogue runner, and walks out; the phase is
// reported finished as the walk out begins. A security camera turns about the whole time.
//
// Sections: scene content · run-time state · operations
#pragma once

#include <vector>

#include "content/records.h"
#include "flow/scenario_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace verdict {

class LawyerLevel : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<engine::Transform> SecurityCamera;
    std::vector<engine::Handle<engine::Transform>> SecurityCameraLookPositions;  // only rotations count
    engine::Handle<engine::Transform> LeftElevatorDoor, RightElevatorDoor;
    engine::Handle<engine::Transform> LeftElevatorOpenedPos, RightElevatorOpenedPos;
    // Routes: each is the ordered positions of its object's children.
    engine::Handle<engine::GameObject> ElevatorWalkPath, LeftWalkPath, RightWalkPath, ExitPathObject;
    float LawyerWalkDuration = 4;  // s, one walk, in and out alike
    bool ComeFromElevator = false;
    engine::Handle<engine::GameObject> lawyerSpawnLocation;
    engine::Handle<engine::GameObject> DialogueBaloon;  // carries a sprite renderer
    engine::Handle<engine::Text> LawyerText;

    // --- run-time state ---
    DialogEventC dialogEvent;  // the case's lawyer conversation (empty when the case has none)
    engine::Handle<engine::GameObject> Lawyer;
    engine::Handle<engine::Animator> LawyerMixer;
    std::vector<engine::Vec3> WalkPath, ExitPath;

    // --- operations ---
    // Stores the conversation and puts a copy of the lawyer template at the spawn location.
    void InitJsonData(const DialogEventC& conversation, const engine::GameObject* lawyer);
    void StartLevel();
    void LevelFinished();

    static constexpr float kIdleFade = 1;   // s
    static constexpr float kDoorsOpen = 1;  // s, the doors' slide and the wait before the walk
    static constexpr int kPathResolution = 10;
    static constexpr float kLookAhead = 0.01f;
    static constexpr float kCameraRestMin = 0.75f, kCameraRestMax = 3.5f;  // s of real time

    std::string TypeName() const override { return "LawyerLevel"; }

protected:
    void OnEnable() override;

private:
    engine::Routine SecurityCameraLoop();
    engine::Routine Arrival();
    engine::Routine WalkIn();
    void OnTalkEnd();
    engine::Tween Walk(const std::vector<engine::Vec3>& points);

    bool finishReported_ = false;
};

// The hand-over of phase 2: the case's lawyer conversation and lawyer template. Throws
// ContentError when the copy has no LawyerLevel.
PhaseSetup MakeLawyerSetup(ScenarioManager& manager);

}  // namespace verdict
