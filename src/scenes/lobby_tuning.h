// Layout and tuning of the lobby's screens (data/tuning/lobby.json).
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/store/json_reader.h"

namespace verdict {

struct ExecutionMethodDef {
    std::string name;  // interface text id
    std::string icon;  // sprite
    int price = 0;     // gems; the first method is owned from the start
    void ReadFields(engine::JsonFields& f);
};

struct LobbyTuning {
    std::vector<ExecutionMethodDef> executions;
    float selectionFadeDuration = 1;  // s
    float cameraSwitchDuration = 1.2f;
    float tourLegDuration = 3;
    float tourReturnDuration = 1;
    float dayRowTop = 200;
    float dayTextSize = 76;
    int phaseDotCount = 4;
    float phaseDotSize = 64;
    float phaseDotSpacing = 130;
    std::vector<float> menuButtonSize{320, 150};
    float menuButtonSpacing = 350;
    float menuRowBottom = 230;
    std::vector<float> playButtonSize{640, 170};
    float playButtonBottom = 40;
    std::vector<float> shopPanelSize{980, 1560};
    std::vector<float> shopCellSize{440, 320};
    std::vector<float> shopCellSpacing{470, 340};
    float shopGridTop = 250;
    float officePanelTop = 200;
    float officeButtonsBottom = 40;

    void ReadFields(engine::JsonFields& f);
};

// Reads data/tuning/lobby.json; sizes must hold two numbers (ContentError otherwise).
LobbyTuning ReadLobbyTuning();
engine::Vec2 V2(const std::vector<float>& v);

}  // namespace verdict
