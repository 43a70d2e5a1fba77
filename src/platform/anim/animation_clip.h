// AnimationClip: a named motion with a length and a loop flag. The model only needs timing;
// what the motion looks like is the window backend's business. Clips are shared by name.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1;   // s
    bool loop = false;  // wraps at the end instead of holding the last pose

    // Throws ContentError for an empty name or a length that is negative or not finite.
    static std::shared_ptr<const AnimationClip> Create(std::string name, float length, bool loop);
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

// The clip library by name; a taken name is an error, as for audio clips.
class AnimationClips {
public:
    // Throws ContentError for a null clip or a taken name; the library is unchanged then.
    void Add(AnimationClipRef clip);
    AnimationClipRef Find(std::string_view name) const;  // null when missing
    bool Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    size_t size() const { return clips_.size(); }
    std::vector<AnimationClipRef> All() const;  // sorted by name
    std::vector<std::string> Names() const;     // sorted

private:
    std::map<std::string, AnimationClipRef, std::less<>> clips_;
};

}  // namespace engine
