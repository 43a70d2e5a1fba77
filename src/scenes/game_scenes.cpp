#include "scenes/game_scenes.h"

#include "common/app_services.h"
#include "platform/core/scene_manager.h"
#include "scenes/boot_scene.h"
#include "scenes/case_scene.h"
#include "scenes/court_phases.h"
#include "scenes/lobby_scene.h"
#include "scenes/pretrial_phases.h"

namespace verdict {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kBootSceneName, [] {
        try {
            RegisterPretrialPhases();  // before the boot controller takes the decoys
            RegisterCourtPhase();
            BuildBootScene();
        } catch (const std::exception& e) {
            // Nothing can run without the boot scene: the game stops with the message.
            AppServices::Fail(e.what());
            throw;
        }
    });
    scenes.Register("lobby", [] { BuildLobbyScene(); });
    for (const auto& location : CaseLocations())
        scenes.Register(location, [location] { BuildCaseScene(location); });
}

}  // namespace verdict
