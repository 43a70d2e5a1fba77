// DecorationUI: the office screen of the lobby: buy the next decoration, or take a slow camera
// tour of the room that always faces the room's centre. The tour's stop goes through the back
// stack, so the device's back key ends the tour (not the screen).
#pragma once

#include <vector>

#include "economy/office.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"

namespace verdict {

class DecorationUI : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<engine::GameObject> showButton;   // starts the tour
    engine::Handle<engine::GameObject> decorButton;  // buys the next decoration
    engine::Handle<engine::GameObject> backButton;
    engine::Handle<engine::GameObject> stopButton;
    engine::Handle<engine::GameObject> allBoughtLabel;  // in the buy button's place once all is bought
    engine::Handle<Office> officeScript;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Transform> center;                    // what the camera faces during the tour
    engine::Handle<engine::Transform> defaultCamera;             // where the tour returns to
    std::vector<engine::Handle<engine::Transform>> showCameras;  // the tour's stops, in order
    float tourLegDuration = 3.f;                                 // s from one stop to the next
    float returnDuration = 1.f;                                  // s back to rest after the tour
    engine::Handle<engine::Text> costText;                       // the price on the decoration button
    engine::Color affordableColor = engine::Color::White();
    engine::Color unaffordableColor{1, 0.35f, 0.3f, 1};

    // --- state ---
    bool isInspecting = false;

    void OnClickDecorationButton();
    void StartShowingRoom();
    void StopShowingRoom();
    void OnClickCloseDecorationUIButton();

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine Tour();
    engine::Routine ReturnFromTour();
    void StopAction();
    void ShowDecorButtonIfAnythingLeft();
    engine::RoutineHandle tour_;
};

}  // namespace verdict
