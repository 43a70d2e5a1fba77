// Engine: the running instance of the engine layer. It owns the world and every subsystem,
// and runs the frame loop:
//
//   1. clock         sample real time once, derive game time (time scale); the scheduler
//                    measures every wait of the frame against that one sample
//   2. input         apply queued pointer and key events
//   3. events        interface presses and clicks, taps on 3D colliders
//   4. physics       rigid bodies and trigger contacts
//   5. Start         components enabled since the last frame
//   6. Update
//   7. tweens
//   8. routines      waits on game time, real time, next frame, predicates
//   9. LateUpdate
//  10. audio, ads    playing sources and ad overlays advance in real time
//  11. end of frame  routines waiting for the end of the frame
//  12. destroy       deferred destruction
//  13. scene load    a requested scene replaces the current one
//
// Things created during a phase take part from the next frame on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/rendering.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"

namespace engine {

struct EngineOptions {
    uint64_t seed = 0;     // every random draw of the game
    bool headless = true;  // fixed 1/60 s frames
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current;
    static Engine& Get() { return *current; }

    // One frame that lasted realDelta seconds.
    void Tick(double realDelta);
    // The window lost focus or was minimised (false), or came back (true): the clock is held
    // and the sound paused until then, and everything resumes where it was.
    void SetFocused(bool focused);
    static constexpr const char* kFocusHold = "window focus";
    // Headless: n frames of exactly 1/60 s.
    void Step(int frames = 1);

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    Input& input() { return input_; }
    EventSystem& events() { return events_; }
    Physics& physics() { return physics_; }
    AudioSystem& audio() { return audio_; }
    Rendering& rendering() { return rendering_; }
    AdsSdk& ads() { return *ads_; }
    AnalyticsSdk& analytics() { return *analytics_; }
    // Installs another implementation (null is ignored).
    void SetAds(std::unique_ptr<AdsSdk> ads) {
        if (ads) ads_ = std::move(ads);
    }
    void SetAnalytics(std::unique_ptr<AnalyticsSdk> analytics) {
        if (analytics) analytics_ = std::move(analytics);
    }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    World& world() { return *world_; }
    const EngineOptions& options() const { return options_; }

    int targetFrameRate = 60;  // frames per second the window aims for

    // Hook between the end of the update phases and the end-of-frame routines (the window
    // backend draws here).
    std::function<void()> onRender;

private:
    static void MakeCurrent(Engine* engine);

    EngineOptions options_;
    Engine* previous_ = nullptr;
    // Declaration order is construction order; the world goes first on teardown so its
    // OnDisable / OnDestroy calls still find every subsystem.
    Clock clock_;
    Scheduler scheduler_;
    TweenManager tweens_;
    Input input_;
    EventSystem events_;
    Physics physics_;
    AudioSystem audio_;
    Rendering rendering_;
    Random random_;
    SceneManager scenes_;
    std::unique_ptr<AdsSdk> ads_;
    std::unique_ptr<AnalyticsSdk> analytics_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
