/*
 * Makes validated, immutable clips and keeps them in a library keyed by name. Create turns bad
 * values into a ContentError, and Add ties a name to one clip object, which Find then shares by
 * pointer. Listings follow the map's key order.
 */
#include "platform/anim/animation_clip.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>

#include "platform/store/errors.h"

namespace engine {

AnimationClipRef AnimationClip::Create(std::string name, float length, bool loop) {
    if (name.empty()) throw ContentError("animation clip without a name");
    // The finite test is needed besides the sign test, since NaN < 0 is false. A length of zero is
    // allowed.
    if (!std::isfinite(length) || length < 0)
        throw ContentError(fmt::format("animation clip '{}': length {} s is not allowed", name, length));
    return std::make_shared<const AnimationClip>(AnimationClip{std::move(name), length, loop});
}

void AnimationClips::Add(AnimationClipRef clip) {
    if (!clip) throw ContentError("animation clip library: cannot add a missing clip");
    auto it = clips_.find(clip->name);
    if (it != clips_.end()) {
        // Compares pointers: adding the same object again is harmless, but a separate clip with
        // equal values still throws.
        if (it->second == clip) return;
        throw ContentError(fmt::format("animation clip library: the name '{}' is already taken", clip->name));
    }
    clips_.emplace(clip->name, std::move(clip));
}

AnimationClipRef AnimationClips::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<AnimationClipRef> AnimationClips::All() const {
    std::vector<AnimationClipRef> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(clip);
    return out;
}

std::vector<std::string> AnimationClips::Names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine
