/*
 * Turns the lobby's JSON into a LobbyTuning. The ReadFields methods pair each key with its member,
 * ReadLobbyTuning then checks the two-number sizes and fills in a default list of execution
 * methods if there is none, and V2 turns a checked size into a vector.
 */
#include "scenes/lobby_tuning.h"

#include "platform/store/errors.h"
#include "scenes/tuning_file.h"

namespace verdict {

void ExecutionMethodDef::ReadFields(engine::JsonFields& f) {
    f.Field("name", name);
    f.Field("icon", icon);
    f.Field("price", price);
}

void LobbyTuning::ReadFields(engine::JsonFields& f) {
    f.Field("executions", executions);
    f.Field("selectionFadeDuration", selectionFadeDuration);
    f.Field("cameraSwitchDuration", cameraSwitchDuration);
    f.Field("tourLegDuration", tourLegDuration);
    f.Field("tourReturnDuration", tourReturnDuration);
    f.Field("dayRowTop", dayRowTop);
    f.Field("dayTextSize", dayTextSize);
    f.Field("phaseDotCount", phaseDotCount);
    f.Field("phaseDotSize", phaseDotSize);
    f.Field("phaseDotSpacing", phaseDotSpacing);
    f.Field("menuButtonSize", menuButtonSize);
    f.Field("menuButtonSpacing", menuButtonSpacing);
    f.Field("menuRowBottom", menuRowBottom);
    f.Field("playButtonSize", playButtonSize);
    f.Field("playButtonBottom", playButtonBottom);
    f.Field("shopPanelSize", shopPanelSize);
    f.Field("shopCellSize", shopCellSize);
    f.Field("shopCellSpacing", shopCellSpacing);
    f.Field("shopGridTop", shopGridTop);
    f.Field("officePanelTop", officePanelTop);
    f.Field("officeButtonsBottom", officeButtonsBottom);
}

LobbyTuning ReadLobbyTuning() {
    constexpr const char* file = "tuning/lobby.json";
    LobbyTuning t = ReadTuningFile<LobbyTuning>(file);
    // V2 reads v[0] and v[1] unchecked, so a shorter list would be read past its end and a third
    // number silently dropped; both are refused here, with the file and key in the message.
    auto two = [&](const std::vector<float>& v, const char* key) {
        if (v.size() != 2)
            throw engine::ContentError(std::string(file) + ": $." + key + ": expected two numbers");
    };
    two(t.menuButtonSize, "menuButtonSize");
    two(t.playButtonSize, "playButtonSize");
    two(t.shopPanelSize, "shopPanelSize");
    two(t.shopCellSize, "shopCellSize");
    two(t.shopCellSpacing, "shopCellSpacing");
    if (t.executions.empty()) {
        // Without a data folder (tests of single parts): six methods at rising prices.
        const char* icons[] = {"execution_electric", "execution_fire",     "execution_rope",
                               "execution_pill",     "execution_dynamite", "execution_gun"};
        // Prices run 0, 150, 300, 450, 600, 750, so the first method costs nothing; the name stays
        // empty.
        for (int i = 0; i < 6; ++i) t.executions.push_back({"", icons[i], i * 150});
    }
    return t;
}

// Needs at least two numbers in v; ReadLobbyTuning ensures that for the five lists it tests.
engine::Vec2 V2(const std::vector<float>& v) {
    return {v[0], v[1]};
}

}  // namespace verdict
