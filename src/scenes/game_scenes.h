// Registers every scene of the game with the engine: "boot", "lobby" and the case locations.
#pragma once

namespace engine {
class SceneManager;
}

namespace verdict {

inline constexpr const char* kBootSceneName = "boot";

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace verdict
