// ProgressMap: a map of five numbered level nodes joined by four dotted lines. Each step marks
// the current node done, fills the line to the next one, unlocks it and advances the stored
// "levelIndex". When the last node of the panel is reached, the next panel slides in (numbered
// on from there) and takes the shown panel's place, so the map goes on for ever.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/rect_transform.h"
#include "platform/ui/widgets.h"

namespace verdict {

struct MapNode {
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Text> number;
    engine::Handle<engine::Image> doneMark;
    engine::Handle<engine::Image> lock;
};

struct MapPanel {
    static constexpr int kNodes = 5;
    engine::Handle<engine::RectTransform> root;
    std::array<MapNode, kNodes> nodes;
    std::array<engine::Handle<engine::Image>, kNodes - 1> lines;  // line i joins node i and i + 1
};

class ProgressMap : public engine::Component {
public:
    MapPanel CurrentMap, NextMap;
    engine::Vec2 currentMapPos{}, nextMapPos{}, disappearPos{};  // anchored positions of the panels
    engine::Color unlockedBackgroundColor{0.3f, 0.8f, 1, 1};
    engine::Color lockedBackgroundColor{0.35f, 0.38f, 0.45f, 1};
    float markDuration = 0.5f, lineDuration = 0.5f, lockDuration = 0.25f, slideDuration = 1.f;  // s

    int currentLevelIndex = 0;  // the node being unlocked (1 to 5)
    int panelStart = 0;         // "levelIndex" when the shown panel was numbered
    bool isStepping = false;    // a step runs; presses wait for it

    void ProceedToNextLevel();

protected:
    void Start() override;

private:
    void GetMapData(MapPanel& panel, bool firstDone);
    engine::Routine NodeStep(int k);
    engine::Routine MapStep();
};

}  // namespace verdict
