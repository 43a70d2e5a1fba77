// The developers' case board: notes pinned to a board, seen through the main camera. A tap on a
// note zooms onto it and fades in the selection interface; zooming out returns to the overview.
// The board only moves the camera and fades; the selection interface's own controls (built with
// the board) start a case through JumpToCase.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"

namespace verdict {

class CaseSelectionLevel : public engine::Component {
public:
    engine::Handle<engine::Camera> ZoomedOutCamera;  // a marker: the overview's pose and field of view
    float ZoomOutDuration = 0.8f;                    // s
    std::vector<engine::Handle<engine::GameObject>> SelectionUI;
    float UIFadeInDuration = 0.4f;  // s
    bool isZooming = false;
    std::string selectedLocation;  // the note zoomed onto last

    void ZoomOut();
    void ZoomedIn();
    // 0 hides (leaves the objects active, only transparent), 1 shows.
    void FadeInOut(float fadeValue);
    // Started by a note: the camera flies to the marker, then the selection interface shows.
    void ZoomTo(engine::Handle<engine::Camera> marker, float duration, const std::string& location);

protected:
    void Start() override;  // the board is a scene of its own: its cover opens here

private:
    engine::Routine Zoom(engine::Handle<engine::Camera> marker, float duration, bool fadeInAfter);
};

class CaseNote : public engine::Component {
public:
    engine::Handle<CaseSelectionLevel> levelScript;
    engine::Handle<engine::Camera> ZoomCamera;  // the close-up of this note
    float ZoomDuration = 0.8f;                  // s
    std::string location;                       // the case the note stands for

    void OnMouseDown() override;
};

// Loads `location` at `phase` (-1 pre-case bonus … 4 bonus phase), writing the progress keys the
// case reads as if the cycle had brought it there. Unknown locations are refused with a log line.
bool JumpToCase(const std::string& location, int phase);

}  // namespace verdict
