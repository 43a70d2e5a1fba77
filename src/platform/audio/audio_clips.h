// AudioClips: the clip library by name. A name belongs to one clip; adding a second clip
// under a taken name is an error, so a typo in content never silently replaces a sound.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

class AudioClips {
public:
    // Throws ContentError for a null clip or a name that is already taken; the library is
    // unchanged then.
    void Add(AudioClipRef clip);
    // Reads the WAV header and adds the clip; throws ContentError naming the file.
    AudioClipRef AddWav(std::string name, const std::filesystem::path& file);
    // Every *.wav directly in `folder`, named by file stem. All or nothing: a broken file or
    // a taken name throws ContentError before anything is added. Returns the number added.
    size_t AddWavFolder(const std::filesystem::path& folder);

    // Null when no clip has that name.
    AudioClipRef Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    size_t size() const { return clips_.size(); }
    std::vector<std::string> Names() const;  // sorted
    void Clear() { clips_.clear(); }

private:
    std::map<std::string, AudioClipRef, std::less<>> clips_;
};

}  // namespace engine
