/*
 * Runs the game one frame at a time: Tick calls the subsystems in a fixed order, and later phases
 * use what earlier ones worked out for the same frame. Creating an engine makes it the one that
 * the static current pointers name, and destroying it hands them back to the engine that was
 * current before, so nested engines must end in reverse order.
 */
#include "platform/engine.h"

#include "platform/log/log.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/jsonl_analytics.h"

namespace engine {

Engine* Engine::current = nullptr;

// Points every subsystem's `current` at this engine's, or at nothing.
void Engine::MakeCurrent(Engine* e) {
    current = e;
    Clock::current = e ? &e->clock_ : nullptr;
    Scheduler::current = e ? &e->scheduler_ : nullptr;
    TweenManager::current = e ? &e->tweens_ : nullptr;
    Input::current = e ? &e->input_ : nullptr;
    EventSystem::current = e ? &e->events_ : nullptr;
    Physics::current = e ? &e->physics_ : nullptr;
    AudioSystem::current = e ? &e->audio_ : nullptr;
    Rendering::current = e ? &e->rendering_ : nullptr;
    Random::current = e ? &e->random_ : nullptr;
    SceneManager::current = e ? &e->scenes_ : nullptr;
    if (e) {
        // The lambda holds a bare pointer to the engine, so it has to be replaced before that
        // engine is gone; the destructor does this through MakeCurrent.
        Log::SetClock([e] {
            return LogStamp{e->clock_.frameCount(), e->clock_.time(), e->clock_.realTime()};
        });
    } else {
        Log::SetClock({});
    }
}

Engine::Engine(EngineOptions options) : options_(options), random_(options.seed) {
    previous_ = current;
    // Comes after previous_ is saved, and before the members below are built so that their
    // constructors can already reach this engine.
    MakeCurrent(this);
    ads_ = std::make_unique<HouseAds>();
    analytics_ = std::make_unique<JsonlAnalytics>();
    world_ = std::make_unique<World>();
}

Engine::~Engine() {
    world_.reset();
    MakeCurrent(previous_);
}

void Engine::Tick(double realDelta) {
    clock_.BeginFrame(realDelta);
    audio_.SetPaused(clock_.held());
    scheduler_.BeginFrame(clock_.Sample());
    input_.BeginFrame();
    events_.Process(input_);
    // Needs events_.Process first, since pointerOverUi decides whether a press may reach a
    // collider.
    physics_.taps().Process(input_, events_.pointerOverUi());
    physics_.Step(clock_.deltaTime());
    world_->RunStarts();
    world_->RunUpdates();
    tweens_.Update(clock_);
    scheduler_.ResumeAfterUpdate();
    world_->RunLateUpdates();
    audio_.Update(clock_.unscaledDeltaTime());
    ads_->Update(clock_.unscaledDeltaTime());
    if (onRender) onRender();
    scheduler_.ResumeEndOfFrame();
    world_->FlushDestroyed();
    scenes_.ApplyPending(*world_);
    input_.EndFrame();
}

void Engine::SetFocused(bool focused) {
    if (focused) {
        clock_.Release(kFocusHold);
    } else if (!clock_.IsHeldFor(kFocusHold)) {
        Log::Info("The window lost focus: the game is paused");
        // Held once per loss: a repeated SetFocused(false) neither logs nor holds again.
        clock_.Hold(kFocusHold);
    }
    audio_.SetPaused(clock_.held());
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) Tick(Clock::kFixedFrame);
}

}  // namespace engine
