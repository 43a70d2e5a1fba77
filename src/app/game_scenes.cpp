#include "app/game_scenes.h"

#include <iostream>
#include <memory>

#include "common/app_services.h"
#include "content/interface_text.h"
#include "flow/developer_menu.h"
#include "flow/group_handler.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"
#include "platform/store/resources.h"
#include "platform/system/application.h"
#include "scenes/game_scenes.h"

namespace verdict {

namespace {
// The data folder of the run; it outlives every scene.
std::unique_ptr<engine::TextResources> resources;
}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes, const GameSetup& setup) {
    resources = std::make_unique<engine::TextResources>(setup.dataDir);
    engine::SetResources(resources.get());
    AppServices::onFatalError = [](const std::string& message) {
        std::cerr << "verdict: " << message << "\n";
        engine::Application::Fail(kExitContent);
    };
    GroupOverrides::values.assign(setup.options.groups.begin(), setup.options.groups.end());
    DeveloperMenu::buttonShown = setup.options.developer;
    try {
        InterfaceText::Load(*resources);
    } catch (const std::exception& e) {
        // Without its texts no screen can be built: the boot scene reports it and the game stops.
        engine::Log::Error("{}", e.what());
        scenes.Register(kBootScene, [message = std::string(e.what())] { AppServices::Fail(message); });
        return;
    }
    RegisterScenes(scenes);
}

}  // namespace verdict
