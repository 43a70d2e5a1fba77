/*
 * Keeps the registered scene builders and swaps scenes at the frame boundary. A load request only
 * parks an operation in pending_; ApplyPending later destroys the old scene, runs the builder and
 * completes the operation that callers hold. The names and builders are parallel vectors, so an
 * index found in one is valid in the other.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace engine {

void SceneManager::Register(std::string name, Builder build) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) {
        // Replacing in place keeps the scene's build index.
        builders_[size_t(it - names_.begin())] = std::move(build);
        return;
    }
    names_.push_back(std::move(name));
    builders_.push_back(std::move(build));
}

bool SceneManager::Has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SceneManager::activeSceneIndex() const {
    auto it = std::find(names_.begin(), names_.end(), active_);
    return it == names_.end() ? -1 : int(it - names_.begin());
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoad>();
    op->scene = std::string(name);
    if (!Has(name)) {
        Log::Error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
        op->failed = true;
        op->isDone = true;
        return op;
    }
    // The latest request wins; the older one is kept so that ApplyPending can complete it and
    // nobody waits on it for ever.
    if (pending_) superseded_.push_back(pending_);
    pending_ = op;
    return op;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || size_t(buildIndex) >= names_.size()) {
        auto op = std::make_shared<SceneLoad>();
        op->scene = "#" + std::to_string(buildIndex);
        Log::Error("Scene {} cannot be loaded: there are {} scenes", buildIndex, names_.size());
        op->failed = true;
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(names_[size_t(buildIndex)]);
}

void SceneManager::ApplyPending(World& world) {
    if (!pending_) return;
    // Taken out before the build, so a load requested by the builder stays pending for the next
    // call.
    auto op = std::move(pending_);
    pending_.reset();
    for (auto& s : superseded_) {
        s->isDone = true;
        s->progress = 1;
    }
    superseded_.clear();

    world.DestroySceneObjectsNow();
    active_ = op->scene;
    auto it = std::find(names_.begin(), names_.end(), op->scene);
    // A copy, because a builder that registers scenes may reallocate builders_ while it runs.
    Builder build = builders_[size_t(it - names_.begin())];
    {
        // Components built here wake only after the scope closes, which leaves the catch below
        // time to remove a half-built scene.
        World::BuildScope scope(world);
        try {
            build();
        } catch (const std::exception& e) {
            Log::Error("Scene '{}' failed to build: {}", op->scene, e.what());
            op->failed = true;
            // Before anything built wakes: a half-built scene would run and report faults of its own.
            world.DestroySceneObjectsNow();
        }
    }
    op->progress = 1;
    op->isDone = true;
}

}  // namespace engine
