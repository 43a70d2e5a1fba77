/*
 * Turns queued pointer and key events into state that polling code reads during a frame.
 * BeginFrame clears the per-frame flags, then takes events from the front of each queue until the
 * next one has to wait for a later frame. held_ and position_ carry over between frames.
 */
#include "platform/input/input.h"

#include "platform/log/log.h"

namespace engine {

namespace {
bool IsFinite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

void Input::QueuePointer(PointerPhase phase, Vec2 canvasPos) {
    // A NaN or infinity let into position_ would also spoil the next delta_.
    if (!IsFinite(canvasPos)) {
        Log::Warn("Input: pointer event at a non-finite position ignored");
        return;
    }
    pointerQueue_.push_back({phase, canvasPos});
}

void Input::QueueKey(Key key) {
    keyQueue_.push_back(key);
}

void Input::BeginFrame() {
    down_ = up_ = false;
    delta_ = {};
    keysDown_ = 0;
    ApplyPointerEvents();
    ApplyKeys();
}

void Input::ApplyPointerEvents() {
    Vec2 start = position_;
    // Events after this frame's press or release wait, so the press is seen where it happened.
    while (!pointerQueue_.empty() && !down_ && !up_) {
        PointerEvent e = pointerQueue_.front();
        pointerQueue_.pop_front();
        bool isPress = e.phase == PointerPhase::Down && !held_;
        bool isRelease = e.phase == PointerPhase::Up && held_;
        if (e.phase != PointerPhase::Move && !isPress && !isRelease) {
            Log::Debug("Input: {} while the pointer is {} taken as a move",
                       e.phase == PointerPhase::Down ? "press" : "release", held_ ? "held" : "up");
        }
        position_ = e.position;
        if (isPress) {
            down_ = held_ = true;
        } else if (isRelease) {
            up_ = true;
            held_ = false;
        }
    }
    // From (0, 0), a move to (10, 0) and a release at (35, 0) give a delta of (35, 0).
    delta_ = down_ ? Vec2{} : position_ - start;
}

// With Up, Down, Up, Left queued, the first frame takes Up and Down and the next takes Up and
// Left: a repeat also holds back the keys behind it.
void Input::ApplyKeys() {
    // A key queued twice is seen in two frames, like two presses.
    while (!keyQueue_.empty() && !(keysDown_ & Bit(keyQueue_.front()))) {
        keysDown_ |= Bit(keyQueue_.front());
        keyQueue_.pop_front();
    }
}

}  // namespace engine
