// The lobby's sub-screens: the execution shop and the office's decoration screen.
#pragma once

#include "economy/decoration_ui.h"
#include "platform/core/game_object.h"
#include "scenes/lobby_office.h"
#include "scenes/lobby_tuning.h"
#include "ui/lobby_ui.h"

namespace verdict {

// The execution screen (hidden) under `canvas`, wired into `lobby`.
engine::GameObject* BuildExecutionScreen(engine::GameObject* canvas, LobbyUI& lobby, const LobbyTuning& t);
// The decoration screen (hidden) under `canvas`, wired to the office.
engine::GameObject* BuildDecorationScreen(engine::GameObject* canvas, const LobbyOfficeParts& office,
                                          engine::Camera& camera, const LobbyTuning& t, int decorationTotal);

}  // namespace verdict
