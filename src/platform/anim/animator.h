// Animator: the animation mixer of one character. It plays named clips on numbered layers
// and cross-fades between them; the window turns the weights into a pose.
//
//   animator.AddClips(library);
//   animator.Play("walk");                  // at once, from the start
//   animator.CrossFade("idle", 1.f);        // walk 1 -> 0 and idle 0 -> 1 over 1 s of game time
//   animator.SetLayerMask(1, {"upper"});    // layer 1 only moves the upper body
//   animator.CrossFade("point", 1.f, 1);
//
// Layer 0 is the base layer (always weight 1); a negative layer means the base layer. Layers
// up to kMaxLayers - 1 come into being when first used. Playback advances in Update with
// game time, so it halts at time scale 0; a clip or fade started in a frame begins to move
// in the next one. Unknown clip names are logged and change nothing.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace engine {

// One entry of a layer's blend list.
struct AnimationBlend {
    std::string clip;
    float weight = 0;          // 0..1
    float normalizedTime = 0;  // 0..1: looping clips wrap, others hold at 1
    bool operator==(const AnimationBlend&) const = default;
};

class Animator : public Component {
public:
    static constexpr int kMaxLayers = 16;

    float speed = 1;  // multiplies clip playback (not below 0); fades always take game time

    // False (with a warning) for a missing clip or a name already taken by another clip.
    bool AddClip(AnimationClipRef clip);
    void AddClips(const AnimationClips& library);
    AnimationClipRef FindClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

    // Replaces whatever the layer plays, at once. normalizedTime 0..1 (wrapped for looping clips).
    void Play(std::string_view name, int layer = 0, float normalizedTime = 0);
    // Fixed-duration fade: every clip on the layer goes linearly from its weight to 0 and the
    // new one from 0 to 1 over fadeSeconds. Asking for the clip the layer already plays or
    // fades into does nothing (unless it is a finished non-looping clip, which starts over).
    // fadeSeconds <= 0 is a Play.
    void CrossFade(std::string_view name, float fadeSeconds, int layer = 0);
    // Every layer stops; the character rests in its default pose.
    void StopAll();
    // The layer stops (mask and weight stay); the layers under it show again.
    void Stop(int layer);

    void SetLayerWeight(int layer, float weight);  // 0..1; the base layer stays at 1
    float layerWeight(int layer) const;
    // Body parts the layer moves ("upper", "head" ...); empty moves the whole body.
    void SetLayerMask(int layer, std::set<std::string> bodyParts);
    const std::set<std::string>& layerMask(int layer) const;
    int layerCount() const { return int(layers_.size()); }

    // The clip the layer plays or fades into; null when the layer is idle.
    AnimationClipRef CurrentClip(int layer = 0) const;
    std::string CurrentClipName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;  // of the current clip
    bool IsInTransition(int layer = 0) const;
    // Oldest first; the current clip is last.
    std::vector<AnimationBlend> Blend(int layer = 0) const;
    // On some layer, with weight (or fading in), and not a non-looping clip that has ended.
    bool IsPlaying(std::string_view name) const;

    // Moves every layer on by gameDelta seconds (Update calls it with the frame's game time).
    void Advance(double gameDelta, uint64_t frame);

    std::string TypeName() const override { return "Animator"; }

protected:
    void Update() override;

private:
    struct Entry {
        AnimationClipRef clip;
        double time = 0;  // s into the clip
        float weight = 1;
        float fadeFrom = 0, fadeTo = 1;
        double fadeElapsed = 0;   // s
        double fadeDuration = 0;  // s; 0 when no fade runs
        uint64_t startFrame = 0;  // the clip starts moving in the frame after this one
        uint64_t fadeStartFrame = 0;
        bool Fading() const { return fadeDuration > 0; }
        bool Ended() const;
        float Normalized() const;
    };
    struct Layer {
        float weight = 1;
        std::set<std::string> mask;
        std::vector<Entry> entries;  // the current clip is last
    };

    // The layer to change (created when needed); null with a warning when out of range.
    Layer* EditLayer(int layer, const char* what);
    const Layer* ReadLayer(int layer) const;
    AnimationClipRef ClipFor(std::string_view name, const char* what) const;

    std::map<std::string, AnimationClipRef, std::less<>> clips_;
    std::vector<Layer> layers_ = std::vector<Layer>(1);
};

}  // namespace engine
