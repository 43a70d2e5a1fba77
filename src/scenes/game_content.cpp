/*
 * Loads the game's animation clips, voice clips and language table from the data folder. The two
 * JSON files are required: Require throws a ContentError when one is missing, and its text then
 * goes to the parser with the file name. Voices are optional, so a missing folder gives an empty
 * list and a damaged WAV is logged and left out.
 */
#include "scenes/game_content.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/json_reader.h"
#include "platform/store/resources.h"

namespace verdict {

namespace {

struct ClipEntry {
    std::string name;
    float length = 1;
    bool loop = false;
    void ReadFields(engine::JsonFields& f) {
        f.Field("name", name);
        f.Field("length", length);
        f.Field("loop", loop);
    }
};

struct ClipFile {
    std::vector<ClipEntry> clips;
    void ReadFields(engine::JsonFields& f) { f.Field("clips", clips); }
};

std::string Require(const std::string& name) {
    auto text = engine::Resources().Load(name);
    if (!text) throw engine::ContentError(name + ": the file is missing");
    return *text;
}

}  // namespace

std::vector<engine::AnimationClipRef> LoadAnimationClips() {
    const std::string file = "animations.json";
    auto list = engine::ParseJsonAs<ClipFile>(Require(file), file);
    std::vector<engine::AnimationClipRef> clips;
    for (size_t i = 0; i < list.clips.size(); ++i) {
        const auto& c = list.clips[i];
        try {
            clips.push_back(engine::AnimationClip::Create(c.name, c.length, c.loop));
        } catch (const engine::ContentError& e) {
            // Adds the place to the message: a bad third clip is reported as "animations.json:
            // $.clips[2]: ...".
            throw engine::ContentError(file + ": $.clips[" + std::to_string(i) + "]: " + e.what());
        }
    }
    return clips;
}

std::vector<ClipRef> LoadVoiceClips(std::string_view folder) {
    namespace fs = std::filesystem;
    fs::path dir = engine::Resources().DataDir() / "voices" / std::string(folder);
    std::vector<ClipRef> clips;
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as no folder instead of throwing.
    if (!fs::is_directory(dir, ec)) {
        engine::Log::Info("No voices in {}: the lines play silent", dir.string());
        return clips;
    }
    std::vector<fs::path> files;
    // The comparison is case-sensitive, so a file ending in ".WAV" is passed over.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    // The directory iterator gives files in no fixed order; sorting makes the clip order
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        try {
            clips.push_back(engine::AudioClip::FromWavFile(f.stem().string(), f));
        } catch (const engine::ContentError& e) {
            // One damaged placeholder voice must not take the case down; its line plays silent
            // (the case says once how many of its clips are silent).
            engine::Log::Info("Voice clip skipped: {}", e.what());
        }
    }
    return clips;
}

LocalizationConfig LoadLanguageTable() {
    const std::string file = "languages.json";
    return LocalizationConfig::Read(Require(file), file);
}

}  // namespace verdict
