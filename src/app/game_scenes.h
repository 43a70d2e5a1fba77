// The scenes of the game, registered by name with the engine's scene manager. The app loads
// "boot" first; everything after that is the game's own choice.
#pragma once

#include <filesystem>

#include "app/options.h"

namespace engine {
class SceneManager;
}

namespace verdict {

struct GameSetup {
    const AppOptions& options;
    std::filesystem::path dataDir;  // absolute
    std::filesystem::path saveDir;  // absolute
};

inline constexpr const char* kBootScene = "boot";

void RegisterGameScenes(engine::SceneManager& scenes, const GameSetup& setup);

}  // namespace verdict
