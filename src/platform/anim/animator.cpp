/*
 * Keeps a list of weighted clips per layer and moves their times and fades on once a frame. Play
 * replaces a layer's list with one entry, while CrossFade appends an entry and sends the older
 * ones towards weight 0. Advance then does the moving and drops entries that have faded out, and
 * the queries only read the result. The last entry of a list is the current clip, a rule that
 * CrossFade, the clean-up in Advance and the queries rely on.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace engine {

namespace {

constexpr double kFadeEpsilon = 1e-6;  // s; frame deltas summed in floating point land just short

uint64_t CurrentFrame() {
    return Clock::current ? Clock::current->frameCount() : 0;
}

// layerMask returns a reference, so a layer that does not exist yet needs an empty set that
// outlives the call.
const std::set<std::string>& NoMask() {
    static const std::set<std::string> empty;
    return empty;
}

}  // namespace

// A looping clip never ends. A non-looping clip of length 0 has ended as soon as it starts.
bool Animator::Entry::Ended() const {
    return !clip->loop && time + kFadeEpsilon >= double(clip->length);
}

float Animator::Entry::Normalized() const {
    const double length = clip->length;
    // Handled apart because dividing by a zero length would give NaN. A looping clip then reads as
    // at its start, a finished one as at its end.
    if (length <= 0) return clip->loop ? 0.f : 1.f;
    if (clip->loop) return float(std::fmod(time, length) / length);
    return float(std::min(time / length, 1.0));
}

// --- clips ---

bool Animator::AddClip(AnimationClipRef clip) {
    if (!clip) {
        Log::Warn("Animator on '{}': cannot add a missing clip", gameObject().Path());
        return false;
    }
    auto it = clips_.find(clip->name);
    if (it != clips_.end()) {
        if (it->second == clip) return true;
        Log::Warn("Animator on '{}': a different clip named '{}' is already there; keeping it",
                  gameObject().Path(), clip->name);
        return false;
    }
    clips_.emplace(clip->name, std::move(clip));
    return true;
}

void Animator::AddClips(const AnimationClips& library) {
    for (auto& clip : library.All()) AddClip(clip);
}

AnimationClipRef Animator::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// Play and CrossFade call this before EditLayer, so an unknown name does not bring a new layer
// into being.
AnimationClipRef Animator::ClipFor(std::string_view name, const char* what) const {
    AnimationClipRef clip = FindClip(name);
    if (!clip)
        Log::Warn("Animator on '{}': {} of unknown clip '{}' ignored", gameObject().Path(), what, name);
    return clip;
}

// --- layers ---

Animator::Layer* Animator::EditLayer(int layer, const char* what) {
    if (layer < 0) layer = 0;
    if (layer >= kMaxLayers) {
        Log::Warn("Animator on '{}': {} on layer {} ignored (layers go up to {})", gameObject().Path(), what,
                  layer, kMaxLayers - 1);
        return nullptr;
    }
    // Growing fills any gap too: first use of layer 3 also creates 1 and 2, idle and with weight
    // 1. It can move the whole vector, so layer pointers and layerMask references from earlier
    // calls must not be kept.
    if (layer >= int(layers_.size())) layers_.resize(size_t(layer) + 1);
    return &layers_[size_t(layer)];
}

const Animator::Layer* Animator::ReadLayer(int layer) const {
    if (layer < 0) layer = 0;
    return layer < int(layers_.size()) ? &layers_[size_t(layer)] : nullptr;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0) {
        Log::Warn("Animator on '{}': the base layer's weight stays 1", gameObject().Path());
        return;
    }
    // A weight that is not finite silences the layer, since clamp would let NaN through.
    if (Layer* l = EditLayer(layer, "SetLayerWeight"))
        l->weight = std::isfinite(weight) ? std::clamp(weight, 0.f, 1.f) : 0.f;
}

// A layer that has not been used yet reads as 0, although it gets weight 1 once created.
float Animator::layerWeight(int layer) const {
    const Layer* l = ReadLayer(layer);
    return l ? l->weight : 0.f;
}

void Animator::SetLayerMask(int layer, std::set<std::string> bodyParts) {
    if (Layer* l = EditLayer(layer, "SetLayerMask")) l->mask = std::move(bodyParts);
}

const std::set<std::string>& Animator::layerMask(int layer) const {
    const Layer* l = ReadLayer(layer);
    return l ? l->mask : NoMask();
}

// --- playing ---

void Animator::Play(std::string_view name, int layer, float normalizedTime) {
    AnimationClipRef clip = ClipFor(name, "Play");
    if (!clip) return;
    Layer* l = EditLayer(layer, "Play");
    if (!l) return;
    double start = std::isfinite(normalizedTime) ? normalizedTime : 0.0;
    // Looping clips keep only the fraction, so 1.25 starts at 0.25 and -0.25 at 0.75; others are
    // clamped, so 1.25 starts at the end.
    start = clip->loop ? start - std::floor(start) : std::clamp(start, 0.0, 1.0);
    Entry e;
    e.clip = std::move(clip);
    e.time = start * e.clip->length;
    e.weight = 1;
    e.startFrame = CurrentFrame();
    l->entries.clear();
    l->entries.push_back(std::move(e));
}

void Animator::CrossFade(std::string_view name, float fadeSeconds, int layer) {
    if (!std::isfinite(fadeSeconds) || fadeSeconds <= 0) {
        Play(name, layer);
        return;
    }
    AnimationClipRef clip = ClipFor(name, "CrossFade");
    if (!clip) return;
    Layer* l = EditLayer(layer, "CrossFade");
    if (!l) return;
    if (!l->entries.empty()) {
        const Entry& current = l->entries.back();
        // Only the last entry is compared. Going from A to B and back to A during the fade
        // therefore adds a second A from its start, while the first A fades out.
        if (current.clip == clip && !current.Ended()) return;
    }
    const uint64_t frame = CurrentFrame();
    for (Entry& e : l->entries) {
        // Each fade starts from the weight reached so far, so interrupting one causes no jump.
        // With two clips at 0.5 each, halfway through the new fade they stand at 0.25 each and the
        // new clip at 0.5, still 1 in total.
        e.fadeFrom = e.weight;
        e.fadeTo = 0;
        e.fadeElapsed = 0;
        e.fadeDuration = fadeSeconds;
        e.fadeStartFrame = frame;
    }
    Entry e;
    e.clip = std::move(clip);
    e.weight = 0;
    e.fadeFrom = 0;
    e.fadeTo = 1;
    e.fadeDuration = fadeSeconds;
    // Old and new entries share the start frame, so their fades run in step and the weights keep
    // their sum. The old clips' own startFrame is left alone, and they play on while fading.
    e.startFrame = e.fadeStartFrame = frame;
    l->entries.push_back(std::move(e));
}

void Animator::StopAll() {
    for (Layer& l : layers_) l.entries.clear();
}

void Animator::Stop(int layer) {
    if (layer < 0) layer = 0;
    if (layer < int(layers_.size())) layers_[size_t(layer)].entries.clear();
}

void Animator::Update() {
    Advance(Clock::current ? Clock::current->deltaTime() : 0.0, CurrentFrame());
}

void Animator::Advance(double gameDelta, uint64_t frame) {
    // Written as a negated test so that a NaN delta is turned away as well as zero and negative
    // ones.
    if (!(gameDelta > 0)) return;
    // Speed scales only the clip time; the fades below use gameDelta, so a clip frozen at speed 0
    // still fades.
    const double playDelta = gameDelta * (std::isfinite(speed) ? std::max(speed, 0.f) : 1.f);
    for (Layer& l : layers_) {
        for (Entry& e : l.entries) {
            if (e.startFrame != frame) {
                e.time += playDelta;
                const double length = e.clip->length;
                // The length test keeps fmod from dividing by zero; a looping clip of length 0
                // takes the other branch and stays at 0.
                if (e.clip->loop && length > 0)
                    e.time = std::fmod(e.time, length);
                else
                    e.time = std::min(e.time, length);
            }
            if (e.Fading() && e.fadeStartFrame != frame) {
                e.fadeElapsed += gameDelta;
                // Ten deltas of 0.1 add up to slightly less than 1, so without the tolerance a 1 s
                // fade would need an extra frame.
                if (e.fadeElapsed + kFadeEpsilon >= e.fadeDuration) {
                    e.weight = e.fadeTo;
                    // Zero makes Fading() false, which together with a weight of 0 lets the
                    // clean-up below remove the entry.
                    e.fadeDuration = 0;
                } else {
                    e.weight = e.fadeFrom + (e.fadeTo - e.fadeFrom) * float(e.fadeElapsed / e.fadeDuration);
                }
            }
        }
        // Clips that have faded out leave the blend; the current one always stays.
        if (l.entries.size() > 1)
            l.entries.erase(std::remove_if(l.entries.begin(), l.entries.end() - 1,
                                           [](const Entry& e) { return !e.Fading() && e.weight <= 0; }),
                            l.entries.end() - 1);
    }
}

// --- queries ---

AnimationClipRef Animator::CurrentClip(int layer) const {
    const Layer* l = ReadLayer(layer);
    return l && !l->entries.empty() ? l->entries.back().clip : nullptr;
}

std::string Animator::CurrentClipName(int layer) const {
    AnimationClipRef clip = CurrentClip(layer);
    return clip ? clip->name : std::string();
}

float Animator::NormalizedTime(int layer) const {
    const Layer* l = ReadLayer(layer);
    return l && !l->entries.empty() ? l->entries.back().Normalized() : 0.f;
}

bool Animator::IsInTransition(int layer) const {
    const Layer* l = ReadLayer(layer);
    return l && std::any_of(l->entries.begin(), l->entries.end(), [](const Entry& e) { return e.Fading(); });
}

// The weights are those within the layer; the layer's own weight is not multiplied in.
std::vector<AnimationBlend> Animator::Blend(int layer) const {
    std::vector<AnimationBlend> out;
    if (const Layer* l = ReadLayer(layer))
        for (const Entry& e : l->entries) out.push_back({e.clip->name, e.weight, e.Normalized()});
    return out;
}

// A clip just started by CrossFade still has weight 0, so its fade target is checked as well. A
// clip fading out counts until its weight reaches 0. Layer weights play no part: a clip on a layer
// of weight 0 still counts.
bool Animator::IsPlaying(std::string_view name) const {
    for (const Layer& l : layers_)
        for (const Entry& e : l.entries)
            if (e.clip->name == name && (e.weight > 0 || (e.Fading() && e.fadeTo > 0)) && !e.Ended())
                return true;
    return false;
}

}  // namespace engine
