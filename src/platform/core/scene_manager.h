// SceneManager: scenes are registered builders by name (and by index in registration order).
// Loading is asynchronous: a request is applied at the end of the frame, when everything that
// does not survive loads is destroyed and the new scene is built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct SceneLoad {
    std::string scene;
    bool isDone = false;
    bool failed = false;  // no scene of that name or index
    float progress = 0;   // 0 until applied, then 1
};

class SceneManager {
public:
    static inline SceneManager* current = nullptr;
    using Builder = std::function<void()>;

    void Register(std::string name, Builder build);
    bool Has(std::string_view name) const;
    const std::vector<std::string>& sceneNames() const { return names_; }

    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);

    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const;
    bool loading() const { return bool(pending_); }

    // Frame boundary: applies the latest request.
    void ApplyPending(World& world);

private:
    std::vector<std::string> names_;
    std::vector<Builder> builders_;
    std::string active_;
    std::shared_ptr<SceneLoad> pending_;
    std::vector<std::shared_ptr<SceneLoad>> superseded_;
};

}  // namespace engine
