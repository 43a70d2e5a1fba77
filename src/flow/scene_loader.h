// SceneLoader: lives in the boot scene next to the controller. When the game starts it sets the
// frame rate, sets up the ad and analytics SDK, writes the first-run values of the saved
// progress, and shows the banners once the start-up splash is over.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace verdict {

class SceneLoader : public engine::Component {
public:
    static inline engine::Handle<SceneLoader> sceneLoader;

    // The first-run values of the saved progress (a key that exists is never touched).
    static void InitGame();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Splash();
};

// Registers for the SDK's remote-configuration ready event and records that it fired.
class WaitForRemoteConfigReady : public engine::Component {
public:
    bool isRemoteReadyEventTriggered = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t token_ = 0;
};

// Holds the names of four remote-configuration keys; the game does not read them.
class RemoteConfigHelperTest : public engine::Component {
public:
    std::string intKey = "_intKey";
    std::string stringKey = "_stringKey";
    std::string boolKey = "_boolKey";
    std::string floatKey = "_floatKey";
};

}  // namespace verdict
