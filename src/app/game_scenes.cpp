#include "app/game_scenes.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace verdict {

void RegisterGameScenes(engine::SceneManager& scenes, const GameSetup& setup) {
    // The boot scene holds only its marker object until the game's start-up lands in it.
    scenes.Register(kBootScene, [] { engine::GameObject::Create("Boot"); });
}

}  // namespace verdict
