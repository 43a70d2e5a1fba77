// TweenManager: owns and runs every tween, once per frame (between Update and the routines).
// Tweens live in a paged pool (slots never move, so a callback may start tweens freely);
// killed tweens are released in one sweep at the end of the pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_track.h"

namespace engine {

class Clock;

// What a tween lives and dies with: a component (and its game object) or a game object.
struct TweenTarget {
    ObjectId component{};
    ObjectId object{};
    static TweenTarget Of(const Component& c);
    static TweenTarget Of(const GameObject& o);
    bool IsNull() const { return object.IsNull(); }
};

namespace detail {
struct TweenState;
struct TweenCallbacks;
struct TweenPage;
}  // namespace detail

class TweenManager {
public:
    static inline TweenManager* current = nullptr;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // One pass: every tween created before this pass advances by its clock's delta.
    void Update(const Clock& clock);
    // Tweens not yet completed or killed.
    size_t activeCount() const { return live_; }

    // Starts a tween of `duration` seconds (a null track makes a pure timer).
    Tween Add(std::unique_ptr<TweenTrack> track, float duration, TweenTarget target = {});

    // Kill every tween bound to `target`: tweens of that component, or of that game object and
    // of any of its components. Returns how many.
    int KillTarget(const Object& target, bool complete = false);
    // Kill every tween owned by `root` or by anything below it (its components included).
    int KillTree(const GameObject& root, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteAll() { return KillAll(true); }

    // Used by Tween's methods: the live state behind a handle, or null.
    detail::TweenState* Find(Tween t) const;
    void Complete(Tween t);
    void Kill(Tween t, bool complete);

private:
    detail::TweenState& Slot(uint32_t index) const;
    uint32_t AllocateSlot();
    // From this many tweens on, a pass's slots, tracks and targets outgrow a core's own cache.
    static constexpr size_t kFetchAheadFrom = 8192;
    void FetchAhead(size_t k, size_t count) const;
    void Step(detail::TweenState& s, float realDelta, float gameDelta);
    bool TargetAlive(const detail::TweenState& s) const;
    void BeginRun(detail::TweenState& s);
    void ApplyAt(detail::TweenState& s, double elapsed);
    void ApplyFinal(detail::TweenState& s);
    void Finish(detail::TweenState& s);
    void KillNow(detail::TweenState& s, bool fireOnKill);
    void CompleteNow(detail::TweenState& s);
    // Runs one callback of the tween; false when it threw (the tween is then killed).
    bool Invoke(detail::TweenState& s, std::function<void()> detail::TweenCallbacks::*slot, const char* what);
    void ReportError(const detail::TweenState& s, const char* what, const char* message) const;
    template <class Pick>
    int KillWhere(Pick pick, bool complete);
    void Sweep();

    std::vector<std::unique_ptr<detail::TweenPage>> pages_;
    std::vector<uint32_t> order_;  // live and not yet swept tweens, in creation order
    std::vector<uint32_t> free_;   // released slots
    uint32_t slotCount_ = 0;
    size_t live_ = 0;
    int callbackDepth_ = 0;
    bool updating_ = false;
    bool deadPending_ = false;  // some slot awaits the sweep
};

}  // namespace engine
