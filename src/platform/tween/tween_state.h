// Internal: the pool slot of one tween. Only the tween module includes this.
// The slot is one cache line of what every step reads; callbacks live beside it, made on demand.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/slab.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_track.h"

namespace engine::detail {

struct TweenCallbacks {
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

struct alignas(64) TweenState {
    enum class Phase : uint8_t { Free, Waiting, Running, Dead };

    Phase phase = Phase::Free;
    bool realTime = false;
    bool paused = false;
    bool relative = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;            // runs in all; kInfiniteLoops forever
    uint32_t generation = 1;  // matches live handles; bumped when the tween dies
    float duration = 0;       // s, one loop
    float invDuration = 0;    // 1/s; 0 for an instant tween
    double elapsed = 0;       // s since the start; negative while the delay runs
    TweenTarget target;
    std::unique_ptr<TweenTrack> track;          // null for a pure timer
    std::unique_ptr<TweenCallbacks> callbacks;  // null until one is set

    bool alive() const { return phase == Phase::Waiting || phase == Phase::Running; }
    TweenCallbacks& EnsureCallbacks() {
        if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
        return *callbacks;
    }
    bool Has(std::function<void()> TweenCallbacks::*fn) const { return callbacks && bool((*callbacks).*fn); }
};
static_assert(sizeof(TweenState) == 64, "keep a tween's hot state in one cache line");

// Pages of eight slots fill one slab block, so the pages made one after another lie side by side.
inline constexpr uint32_t kTweenPageBits = 3;
inline constexpr uint32_t kTweenPageSize = 1u << kTweenPageBits;

struct TweenPage {
    ENGINE_SLAB_ALLOCATED
    std::array<TweenState, kTweenPageSize> slots;
};
static_assert(sizeof(TweenPage) == 512, "a tween page is one slab block");

}  // namespace engine::detail
