#include "scenes/game_scenes.h"

#include "common/app_services.h"
#include "flow/developer_menu.h"
#include "platform/core/scene_manager.h"
#include "scenes/bonus_phases.h"
#include "scenes/boot_scene.h"
#include "scenes/case_scene.h"
#include "scenes/court_phases.h"
#include "scenes/date_prefab.h"
#include "scenes/developer_prefab.h"
#include "scenes/lawyer_prefab.h"
#include "scenes/lobby_office.h"
#include "scenes/lobby_scene.h"
#include "scenes/lobby_tuning.h"
#include "scenes/pretrial_phases.h"

namespace verdict {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kBootSceneName, [] {
        try {
            RegisterPretrialPhases();  // before the boot controller takes the decoys
            RegisterLawyerPhase();
            RegisterDatePhases();  // before the boot controller takes the dates
            RegisterCourtPhase();
            RegisterBonusPhases();  // and the bonus templates
            // The lobby's room and screens are read each time it loads; a broken file stops here.
            ReadOfficeLook();
            ReadLobbyTuning();
            BuildBootScene();
        } catch (const std::exception& e) {
            // Nothing can run without the boot scene: the game stops with the message.
            AppServices::Fail(e.what());
            throw;
        }
    });
    scenes.Register("lobby", [] { BuildLobbyScene(); });
    scenes.Register(DeveloperMenu::kCaseBoardScene, [] { BuildCaseBoardScene(); });
    for (const auto& location : CaseLocations())
        scenes.Register(location, [location] { BuildCaseScene(location); });
}

}  // namespace verdict
