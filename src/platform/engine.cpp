#include "platform/engine.h"

#include "platform/log/log.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/jsonl_analytics.h"

namespace engine {

Engine* Engine::current = nullptr;

Engine::Engine(EngineOptions options) : options_(options), random_(options.seed) {
    previous_ = current;
    current = this;
    Clock::current = &clock_;
    Scheduler::current = &scheduler_;
    TweenManager::current = &tweens_;
    Input::current = &input_;
    EventSystem::current = &events_;
    Physics::current = &physics_;
    AudioSystem::current = &audio_;
    Random::current = &random_;
    SceneManager::current = &scenes_;
    ads_ = std::make_unique<HouseAds>();
    analytics_ = std::make_unique<JsonlAnalytics>();
    world_ = std::make_unique<World>();
    Log::SetClock([this] { return LogStamp{clock_.frameCount(), clock_.time(), clock_.realTime()}; });
}

Engine::~Engine() {
    world_.reset();
    Log::SetClock({});
    current = previous_;
    if (!current) {
        Clock::current = nullptr;
        Scheduler::current = nullptr;
        TweenManager::current = nullptr;
        Input::current = nullptr;
        EventSystem::current = nullptr;
        Physics::current = nullptr;
        AudioSystem::current = nullptr;
        Random::current = nullptr;
        SceneManager::current = nullptr;
    }
}

void Engine::Tick(double realDelta) {
    clock_.BeginFrame(realDelta);
    input_.BeginFrame();
    events_.Process(input_);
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

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) Tick(Clock::kFixedFrame);
}

}  // namespace engine
