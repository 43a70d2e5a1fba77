/*
 * Keeps shared clips in a map ordered by name and refuses a different clip under a name in use.
 * Add takes a finished clip, AddWav builds one from a file and passes it to Add, and AddWavFolder
 * loads a whole folder before it touches the map.
 */
#include "platform/audio/audio_clips.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <system_error>

#include "platform/store/errors.h"

namespace engine {

void AudioClips::Add(AudioClipRef clip) {
    if (!clip) throw ContentError("audio clip library: cannot add a missing clip");
    auto it = clips_.find(clip->name());
    if (it != clips_.end()) {
        // Adding the very same clip object again does nothing; only a different one under the name
        // is an error.
        if (it->second == clip) return;
        throw ContentError(fmt::format("audio clip library: the name '{}' is already taken", clip->name()));
    }
    clips_.emplace(clip->name(), std::move(clip));
}

AudioClipRef AudioClips::AddWav(std::string name, const std::filesystem::path& file) {
    // Checked before the file is read, so the error can name the file, which Add does not know.
    if (Contains(name))
        throw ContentError(fmt::format("{}: the audio clip name '{}' is already taken", file.string(), name));
    AudioClipRef clip = AudioClip::FromWavFile(std::move(name), file);
    Add(clip);
    return clip;
}

size_t AudioClips::AddWavFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) throw ContentError(fmt::format("{}: cannot list the folder ({})", folder.string(), ec.message()));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : it)
        if (entry.is_regular_file(ec) && entry.path().extension() == ".wav") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the first file to fail the same on each run.
    std::sort(files.begin(), files.end());

    std::vector<AudioClipRef> loaded;
    for (const auto& file : files) {
        std::string name = file.stem().string();
        if (Contains(name))
            throw ContentError(
                fmt::format("{}: the audio clip name '{}' is already taken", file.string(), name));
        loaded.push_back(AudioClip::FromWavFile(std::move(name), file));
    }
    // No name can clash here: each was checked against the map, and files in one folder that all
    // end in .wav have different stems.
    for (auto& clip : loaded) clips_.emplace(clip->name(), clip);
    return loaded.size();
}

AudioClipRef AudioClips::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::Names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine
